// The page's replays: the run's recording, kept in memory as the program hands it over and
// offered for download once the run has ended (window.vorkadel.exportReplay() at any time); a replay dropped on the picture or chosen with the import button, shown
// after a reload of the page (it waits in the tab's session meanwhile).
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
  // Whether the file begins as a replay does (VORKREPL).
  async function isReplay(file) {
    const start = new Uint8Array(await file.slice(0, 8).arrayBuffer());
    return String.fromCharCode.apply(null, start) === 'VORKREPL';
  }

  // The ended run's replay, as a link behind the page's sentence on the end.
  function offerDownload(status) {
    if (!chunks.length) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([lastReplay()]));
    link.download = 'vorkadel.vkr';
    link.textContent = 'Download its replay';
    link.style.color = 'inherit';
    status.append(' ', link, '.');
  }

  return { offerDownload, begin, append, lastReplay, toWatchLength, toWatchInto, watch, refused, isReplay };
})();
