// The page's replays: the run's recording, kept in memory as the program hands it over and
// offered for download; a replay dropped on the page or chosen with its button, shown after a
// reload of the page (it waits in the tab's session meanwhile).
'use strict';

var VorkadelReplay = (() => {
  const TO_WATCH = 'vorkadel-replay-to-watch';
  const note = VorkadelLog.note;
  let chunks = [];
  let toWatch = null;

  function begin() {
    chunks = [];
  }
  function append(bytes) {
    chunks.push(bytes);
  }
  function lastReplay() {
    const whole = new Uint8Array(chunks.reduce((sum, chunk) => sum + chunk.length, 0));
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.length;
    }
    return whole;
  }

  function takeToWatch() {
    if (toWatch !== null) return toWatch;
    toWatch = new Uint8Array(0);
    try {
      const kept = sessionStorage.getItem(TO_WATCH);
      sessionStorage.removeItem(TO_WATCH);
      if (kept) toWatch = Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
    } catch (e) {
      console.error('VORKADEL: the replay to show cannot be read:', e);
    }
    return toWatch;
  }
  function toWatchLength() {
    return takeToWatch().length;
  }
  function toWatchInto(address) {
    HEAPU8.set(takeToWatch(), address);
  }
  // The program starts again, showing the replay.
  function watch(bytes) {
    let text = '';
    const all = new Uint8Array(bytes);
    for (let at = 0; at < all.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, all.subarray(at, at + 0x8000));
    }
    sessionStorage.setItem(TO_WATCH, btoa(text));
    location.reload();
  }
  function refused(why) {
    document.getElementById('status').textContent = 'The replay cannot be shown: ' + why;
    note({ ev: 'replay_refused', why });
  }
  function watching() {
    return takeToWatch().length > 0;
  }

  return { begin, append, lastReplay, toWatchLength, toWatchInto, watch, refused, watching };
})();
