// The game folder, /vorkadel, in the browser's IndexedDB (IDBFS), and the Hercules driver's
// marker in the tab's session.
'use strict';

var VorkadelFolder = (() => {
  const FOLDER = '/vorkadel';
  const HIGH_SCORES = FOLDER + '/VORKADEL.HS';
  // The game looks for its own program and the driver in its folder; in the page both are
  // built in, and these files only say so.
  const PROGRAM_FILES = { 'VORKADEL.EXE': 'VORKADEL in this page\n', 'KWTHERC.COM': 'KWTHERC built into this page\n' };
  const DRIVER_MARKER = 'vorkadel-hercules-driver';
  const note = VorkadelLog.note;

  // The game folder in IndexedDB. Every close of a file written and every rename in the folder
  // (the high-score file's save ends with one) writes the folder through.
  let folderOpened;
  const folderReady = new Promise((resolve) => (folderOpened = resolve));
  let syncing = null;
  let syncAgain = false;
  function persist() {
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    syncing = new Promise((resolve) =>
      FS.syncfs(false, (error) => {
        if (error) console.error('VORKADEL: the game folder was not saved:', error);
        syncing = null;
        note({ ev: 'persisted', ok: !error });
        resolve(!error);
      })
    ).then((ok) => {
      if (!syncAgain) return ok;
      syncAgain = false;
      return persist();
    });
    return syncing;
  }
  function inFolder(path) {
    return typeof path === 'string' && path.startsWith(FOLDER + '/');
  }
  function watchWrites() {
    const close = FS.close;
    FS.close = function (stream) {
      const written = (stream.flags & 3) !== 0 && inFolder(stream.path);
      const result = close.apply(this, arguments);
      if (written) persist();
      return result;
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inFolder(FS.lookupPath(to).path)) persist();
      return result;
    };
  }
  async function openGameFolder() {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) console.error('VORKADEL: the game folder could not be read:', error);
      resolve();
    }));
    const missing = (path) => !FS.analyzePath(path).exists;
    if (missing(HIGH_SCORES)) FS.writeFile(HIGH_SCORES, new Uint8Array(0));
    for (const name of Object.keys(PROGRAM_FILES)) {
      if (missing(FOLDER + '/' + name)) FS.writeFile(FOLDER + '/' + name, PROGRAM_FILES[name]);
    }
    await persist();
    FS.chdir(FOLDER);
    watchWrites();
    folderOpened();
  }

  async function exportHighScores() {
    await folderReady;
    return new Uint8Array(FS.readFile(HIGH_SCORES));
  }
  async function importHighScores(bytes) {
    await folderReady;
    FS.writeFile(HIGH_SCORES, new Uint8Array(bytes));
    if (!(await persist())) throw new Error('the high scores were not saved');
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

  return { openGameFolder, exportHighScores, importHighScores, driverResident, installDriver };
})();
