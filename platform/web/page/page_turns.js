// The turns the game gives the page while it waits.
'use strict';

var VorkadelTurns = (() => {
  // A turn for the page. A timer started from a message task is not nested in the game's
  // previous timer, so it keeps its own length instead of the 4 ms floor of nested timers.
  // A nap (a wait for a key) also ends when a key is typed.
  const channel = new MessageChannel();
  let wake = null;
  let endNap = null;
  let endTurn = null;
  channel.port1.onmessage = () => wake();
  // A page that is cross-origin isolated can wait on a shared cell, which ends to a fraction
  // of a millisecond and is never clamped; elsewhere a timer runs whole milliseconds.
  const cell = self.crossOriginIsolated && typeof Atomics.waitAsync === 'function'
    ? new Int32Array(new SharedArrayBuffer(4)) : null;
  const grainMs = cell ? 0.001 : 1;
  if (!cell) VorkadelLog.note({ ev: 'not_isolated' });
  // A page that is being closed gets no more turns. Where a name is being typed, the game runs
  // on for a moment without giving any, so that a name whose Enter was typed is taken and its
  // save sent to the browser's storage (the game then waits for the storage, and the page goes);
  // anywhere else the game stops at its next wait and the page goes at once. The moment is
  // long enough for a machine with every core busy (500 ms lost a name there), and is used up
  // only where the name's Enter is still to come.
  const CLOSING_MS = 2000;
  let closingUntil = -Infinity;
  let closed = false;
  function closing() {
    return performance.now() < closingUntil;
  }
  window.addEventListener('pagehide', (event) => {
    if (event.persisted) return;
    closed = true;
    if (!VorkadelTouch.editing()) return;
    closingUntil = performance.now() + CLOSING_MS;
    if (endTurn) endTurn();
  });
  // Ended early, the wait's waiter is woken at once, and the game goes on in this very task: a
  // page being closed runs no later one.
  function waitOnCell(ms, nap) {
    return new Promise((resolve) => {
      let ended = false;
      const end = (early) => {
        if (ended) return;
        ended = true;
        endNap = endTurn = null;
        if (early) Atomics.notify(cell, 0);
        resolve();
      };
      const waiting = Atomics.waitAsync(cell, 0, 0, ms);
      if (!waiting.async) return end(false);
      endTurn = () => end(true);
      if (nap) endNap = endTurn;
      waiting.value.then(() => end(false));
    });
  }
  function sleep(ms, nap) {
    if (closing()) return Promise.resolve();
    if (closed) return new Promise(() => {});
    if (cell && ms > 0) return waitOnCell(ms, nap);
    return new Promise((resolve) => {
      let timer = null;
      const end = () => {
        clearTimeout(timer);
        endNap = endTurn = null;
        resolve();
      };
      endTurn = end;
      wake = () => {
        if (ms <= 0) return end();
        timer = setTimeout(end, ms);
        if (nap) endNap = end;
      };
      channel.port2.postMessage(0);
    });
  }
  function keyTyped() {
    if (endNap) endNap();
  }

  return { sleep, keyTyped, closing, grainMs };
})();
