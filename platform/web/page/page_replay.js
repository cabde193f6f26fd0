// The page's replays: the run's recording, kept in memory as the program hands it over and
// offered for download once the run has ended (window.vorkadel.exportReplay() at any time); a
// replay dropped on the picture or chosen with the import button, shown after a reload of the
// page. Meanwhile it waits in the origin's IndexedDB, which holds a replay of any size the
// program takes, under a name that only this tab's session knows. Whatever fails is said in
// one sentence on the page's status line.
'use strict';

var VorkadelReplay = (() => {
  const TO_WATCH = 'vorkadel-replay-to-watch';
  const DATABASE = 'vorkadel-replays';
  const STORE = 'to-watch';
  // A replay left behind by a tab that closed before its reload.
  const FORGOTTEN_AFTER_MS = 3600 * 1000;
  const note = VorkadelLog.note;
  const strings = VorkadelStrings;
  let chunks = [];
  let toWatch = new Uint8Array(0);

  function say(sentence) {
    document.getElementById('status').textContent = sentence;
    note({ ev: 'replay_said', sentence });
  }
  function reason(error) {
    return (error && (error.message || error.name)) || String(error);
  }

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

  function openStore() {
    return new Promise((resolve, reject) => {
      const opening = indexedDB.open(DATABASE, 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore(STORE);
      opening.onsuccess = () => resolve(opening.result);
      opening.onerror = () => reject(opening.error);
    });
  }
  // One transaction of the store, resolved with the request's result once the browser has
  // committed it.
  async function inStore(change) {
    const database = await openStore();
    try {
      return await new Promise((resolve, reject) => {
        const transaction = database.transaction([STORE], 'readwrite');
        const asked = change(transaction.objectStore(STORE));
        transaction.oncomplete = () => resolve(asked.result);
        transaction.onabort = () => reject(transaction.error || asked.error);
      });
    } finally {
      database.close();
    }
  }
  function keyNow() {
    return 'replay ' + String(Date.now()).padStart(15, '0') + ' ' + Math.random();
  }

  // Before the program asks for it: the replay this tab kept for its reload, taken out of the
  // store with any that a closed tab left.
  async function fetchToWatch() {
    let key = null;
    try {
      key = sessionStorage.getItem(TO_WATCH);
      sessionStorage.removeItem(TO_WATCH);
    } catch (error) {
      return say(strings.replayNoSession(reason(error)));
    }
    if (!key) return;
    try {
      const kept = await inStore((store) => {
        const asked = store.get(key);
        store.delete(key);
        store.delete(IDBKeyRange.upperBound('replay ' + String(Date.now() - FORGOTTEN_AFTER_MS).padStart(15, '0')));
        return asked;
      });
      if (!(kept instanceof Uint8Array)) return say(strings.replayGone);
      toWatch = kept;
      note({ ev: 'replay_to_watch', bytes: kept.length });
    } catch (error) {
      say(strings.replayUnreadable(reason(error)));
    }
  }
  function toWatchLength() {
    return toWatch.length;
  }
  function toWatchInto(address) {
    HEAPU8.set(toWatch, address);
    toWatch = new Uint8Array(0);
  }
  // Said, and true, when the replay is larger than any the program takes: it is not kept, and
  // the page stays.
  function tooLarge(bytes, name) {
    const largest = VorkadelFacts.largestReplayBytes;
    if (bytes <= largest) return false;
    say(strings.replayTooLarge(name, bytes, largest));
    return true;
  }
  // The program starts again, showing the replay; resolves to false, after the sentence, when
  // it is larger than any replay the program takes or the browser does not keep it.
  async function watch(bytes, name = 'the replay') {
    await VorkadelFacts.known;
    if (tooLarge(bytes.byteLength, name)) return false;
    const key = keyNow();
    try {
      const replay = new Uint8Array(bytes);
      await inStore((store) => store.put(replay, key));
      sessionStorage.setItem(TO_WATCH, key);
    } catch (error) {
      say(strings.replayNotKept(reason(error)));
      inStore((store) => store.delete(key)).catch(() => {});
      return false;
    }
    location.reload();
    return true;
  }
  function refused(why) {
    say(strings.replayRefused(why));
  }
  // Whether the file begins as a replay does (VORKREPL).
  async function isReplay(file) {
    const start = new Uint8Array(await file.slice(0, 8).arrayBuffer());
    return String.fromCharCode.apply(null, start) === 'VORKREPL';
  }
  // A file the player dropped or chose: shown when it is a replay (true, or false after the
  // sentence on why it cannot be); null when it is not one.
  async function showFile(file) {
    try {
      if (!(await isReplay(file))) return null;
      await VorkadelFacts.known;
      if (tooLarge(file.size, file.name)) return false;
      return await watch(await file.arrayBuffer(), file.name);
    } catch (error) {
      say(strings.replayFileNotRead(file.name, reason(error)));
      return false;
    }
  }

  // The ended run's replay, as a link behind the page's sentence on the end.
  function offerDownload(status) {
    if (!chunks.length) return;
    try {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([lastReplay()]));
      link.download = 'vorkadel.vkr';
      link.textContent = strings.downloadReplay;
      link.style.color = 'inherit';
      status.append(' ', link, '.');
    } catch (error) {
      status.append(' ' + strings.replayNotOffered(reason(error)));
    }
  }

  return {
    offerDownload, begin, append, lastReplay, fetchToWatch, toWatchLength, toWatchInto, watch,
    refused, say, showFile,
  };
})();
