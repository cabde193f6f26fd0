// The turns the game gives the page while it waits.
'use strict';

var VorkadelTurns = (() => {
  // A turn for the page. A timer started from a message task is not nested in the game's
  // previous timer, so it keeps its own length instead of the 4 ms floor of nested timers.
  // A nap (a wait for a key) also ends when a key is typed.
  const channel = new MessageChannel();
  let wake = null;
  let endNap = null;
  channel.port1.onmessage = () => wake();
  function sleep(ms, nap) {
    return new Promise((resolve) => {
      wake = () => {
        if (ms <= 0) return resolve();
        const timer = setTimeout(() => { endNap = null; resolve(); }, ms);
        if (nap) endNap = () => { clearTimeout(timer); endNap = null; resolve(); };
      };
      channel.port2.postMessage(0);
    });
  }
  function keyTyped() {
    if (endNap) endNap();
  }

  return { sleep, keyTyped };
})();
