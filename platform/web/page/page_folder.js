// The game folder, /vorkadel: the browser's file system in memory, each file kept in the origin's
// IndexedDB as Emscripten's IDBFS keeps it (so a folder stored by an earlier page reads as it
// was), shared by every tab of the origin; and the Hercules driver's marker in the tab's session.
'use strict';

var VorkadelFolder = (() => {
  const FOLDER = '/vorkadel';
  const HIGH_SCORES = FOLDER + '/VORKADEL.HS';
  // What a VORKADEL.HS can be, and how long the table lock waits, as the program says.
  const facts = VorkadelFacts;
  const strings = VorkadelStrings;
  // The game looks for its own program and the driver in its folder; in the page both are
  // built in, and these files only say so.
  const PROGRAM_FILES = { 'VORKADEL.EXE': 'VORKADEL in this page\n', 'KWTHERC.COM': 'KWTHERC built into this page\n' };
  const DRIVER_MARKER = 'vorkadel-hercules-driver';
  // IDBFS keeps the folder in a database named after the mount point, which its first
  // FS.syncfs makes, with one store that holds each file as { timestamp, mode, contents } under
  // its path. The page reads and writes a file there itself: FS.syncfs reads the whole store
  // before it writes, which a page being closed never finishes, and in the Emscripten of this
  // Debian version a write the browser refuses later (a full storage) never calls back. The
  // database's version and its store's name are taken as IDBFS made them.
  // The answers to the machine (page_system_calls.cpp).
  const LOCKED = 0, WAITED_OUT = 1, NO_LOCK = 2;
  const STORED = 0, NO_ROOM = 1, NOT_STORED = 2;
  const note = VorkadelLog.note;

  let folderOpened;
  let folderOpen = false;
  const folderReady = new Promise((resolve) => (folderOpened = resolve));
  let database = null;
  let storeName = '';
  // Every tab's copy follows what any tab stores: even a save made while its page is being
  // closed, when nothing stored can be read any more, places its entry into the latest table.
  const folderNews = typeof BroadcastChannel === 'function' ? new BroadcastChannel('VORKADEL ' + FOLDER) : null;
  if (folderNews) {
    folderNews.onmessage = (event) => {
      const news = event.data;
      if (folderOpen && news && inFolder(news.path) && news.contents instanceof Uint8Array) {
        FS.writeFile(news.path, news.contents);
      }
    };
  }

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }
  async function readStored(path) {
    const entry = await request(database.transaction([storeName], 'readonly').objectStore(storeName).get(path));
    return entry ? entry.contents : null;
  }
  // Resolves once the browser has committed the file; with onlyIfMissing a stored file is kept.
  function writeStored(path, contents, onlyIfMissing) {
    return new Promise((resolve, reject) => {
      const transaction = database.transaction([storeName], 'readwrite');
      const store = transaction.objectStore(storeName);
      const entry = { timestamp: new Date(), mode: FS.stat(path).mode, contents };
      if (onlyIfMissing) {
        store.add(entry, path).onerror = (event) => event.preventDefault();
      } else {
        store.put(entry, path);
      }
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error);
      if (transaction.commit) transaction.commit();
    });
  }
  function inFolder(path) {
    return typeof path === 'string' && path.startsWith(FOLDER + '/');
  }
  function folderPath(fd) {
    const stream = FS.getStream(fd);
    return stream && inFolder(stream.path) ? stream.path : null;
  }

  // The origin's Web Lock of the file; a closed tab lets go of its locks. keep(release) is
  // called once it is held.
  function takeLock(path, exclusive, waitMs, keep) {
    if (!navigator.locks) return Promise.resolve(NO_LOCK);
    return new Promise((resolve) => {
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), waitMs);
      navigator.locks.request('VORKADEL ' + path,
        { mode: exclusive ? 'exclusive' : 'shared', signal: controller.signal }, () => {
          clearTimeout(timer);
          return new Promise((release) => {
            keep(release);
            resolve(LOCKED);
          });
        }).catch((error) => resolve(error && error.name === 'AbortError' ? WAITED_OUT : NO_LOCK));
    });
  }
  // The file becomes the one stored last by any tab.
  async function refresh(path) {
    if (!database) return;
    try {
      const stored = await readStored(path);
      if (stored) FS.writeFile(path, stored);
    } catch (e) {
      console.error('VORKADEL: the stored ' + path + ' could not be read:', e);
    }
  }
  async function store(path, contents) {
    if (!database) return NOT_STORED;
    try {
      await writeStored(path, contents, false);
      if (folderNews) folderNews.postMessage({ path, contents });
      note({ ev: 'stored', path });
      return STORED;
    } catch (e) {
      console.error('VORKADEL: ' + path + ' was not stored:', e);
      return e && e.name === 'QuotaExceededError' ? NO_ROOM : NOT_STORED;
    }
  }

  // For the machine's table lock and sync of an open file; files outside the folder are the
  // tab's own.
  const heldLocks = new Map();
  // While the page is being closed, no lock or read would come back: the save goes out at once
  // (the storage commits what it was sent).
  async function lockFile(fd, exclusive, waitMs) {
    const path = folderPath(fd);
    if (!path || VorkadelTurns.closing()) return NO_LOCK;
    const outcome = await takeLock(path, exclusive, waitMs, (release) => heldLocks.set(fd, release));
    await refresh(path);
    return outcome;
  }
  function unlockFile(fd) {
    const release = heldLocks.get(fd);
    heldLocks.delete(fd);
    if (release) release();
  }
  async function storeFile(fd) {
    const path = folderPath(fd);
    if (path === HIGH_SCORES) keepForGood();
    return path ? store(path, FS.readFile(path)) : STORED;
  }
  // A browser may clear an origin's storage that it was not asked to keep: the first table
  // the game stores asks, and the export's help says what the browser answered.
  let askedToKeep = false;
  function keepForGood() {
    if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
    askedToKeep = true;
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).then((kept) => {
      note({ ev: 'kept_for_good', kept });
      const button = document.getElementById('export');
      button.dataset.kept = kept ? strings.scoresKept : strings.scoresMayBeCleared;
      VorkadelLanguage.show(VorkadelLanguage.shown());
    }, () => {});
  }

  async function openGameFolder() {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) console.error('VORKADEL: the game folder could not be read:', error);
      resolve();
    }));
    try {
      database = await request(indexedDB.open(FOLDER));
      storeName = database.objectStoreNames[0];
      if (database.objectStoreNames.length !== 1) throw new Error('the game folder is not as IDBFS keeps it');
    } catch (e) {
      if (database) database.close();
      database = null;
      console.error('VORKADEL: the game folder cannot be stored:', e);
    }
    // What a first visit lacks; another tab's first visit may store it at the same moment.
    const firstFiles = { 'VORKADEL.HS': '' };
    for (const name of Object.keys(PROGRAM_FILES)) firstFiles[name] = PROGRAM_FILES[name];
    for (const name of Object.keys(firstFiles)) {
      const path = FOLDER + '/' + name;
      if (FS.analyzePath(path).exists) continue;
      const contents = new TextEncoder().encode(firstFiles[name]);
      FS.writeFile(path, contents);
      if (database) await writeStored(path, contents, true).catch((e) => console.error(e));
    }
    FS.chdir(FOLDER);
    folderOpen = true;
    folderOpened();
  }

  async function withTableLock(exclusive, work) {
    let release = null;
    await takeLock(HIGH_SCORES, exclusive, facts.tableLockWaitMs, (r) => (release = r));
    try {
      return await work();
    } finally {
      if (release) release();
    }
  }
  async function exportHighScores() {
    await folderReady;
    return withTableLock(false, async () => {
      await refresh(HIGH_SCORES);
      return new Uint8Array(FS.readFile(HIGH_SCORES));
    });
  }
  // The bytes of a file the game can read (the whole table or less: an empty file is a fresh
  // table, records cut short read as zero bytes), or null.
  function highScoreTable(bytes) {
    let view = null;
    if (bytes instanceof ArrayBuffer) view = new Uint8Array(bytes);
    else if (bytes instanceof Uint8Array) view = bytes;
    return view && view.byteLength <= facts.highScoreFileBytes ? view.slice() : null;
  }
  // Why the table cannot be one the game wrote, or null. Read as the game reads it (a record
  // cut short completed with zero bytes), each record holds a total that a game can make, and
  // a name of characters the name editor types, or zero bytes where none was ever written.
  const FIRST_TYPED_CHARACTER = 32;
  function notTheGames(table) {
    const whole = new Uint8Array(facts.highScoreFileBytes);
    whole.set(table);
    const scores = new DataView(whole.buffer);
    for (let at = 0, record = 1; at < whole.length; at += facts.highScoreRecordBytes, ++record) {
      const total = scores.getInt32(at + facts.nameBytes, true);
      if (total < 0 || total > facts.highestTotal) return strings.totalNotAGames(record, total, facts.highestTotal);
      const name = whole.subarray(at, at + facts.nameBytes);
      const unwritten = name.indexOf(0) < 0 ? name.length : name.indexOf(0);
      if (name.subarray(0, unwritten).some((byte) => byte < FIRST_TYPED_CHARACTER) ||
          name.subarray(unwritten).some((byte) => byte !== 0)) {
        return strings.nameNotTyped(record);
      }
    }
    return null;
  }
  // Resolves to the number of bytes stored; rejects, changing nothing, with a sentence for the
  // player.
  async function importHighScores(bytes) {
    await facts.known;
    const table = highScoreTable(bytes);
    if (!table) throw new Error(strings.tooLargeForScores(facts.highScoreFileBytes));
    const why = notTheGames(table);
    if (why) throw new Error(why);
    await folderReady;
    await withTableLock(true, async () => {
      if ((await store(HIGH_SCORES, table)) !== STORED) throw new Error(strings.scoresNotStored);
      FS.writeFile(HIGH_SCORES, table);
    });
    return table.length;
  }

  function driverResident() {
    try {
      return sessionStorage.getItem(DRIVER_MARKER) === 'resident';
    } catch (e) {
      return false;
    }
  }
  function installDriver() {
    try {
      sessionStorage.setItem(DRIVER_MARKER, 'resident');
    } catch (e) {
      console.error('VORKADEL: the driver cannot be made resident:', e);
    }
  }

  return {
    openGameFolder, exportHighScores, importHighScores, lockFile, unlockFile, storeFile,
    driverResident, installDriver,
  };
})();
