// The page around the canvas: the buttons, full screen, the program's end, the sound's start at
// the first key, tap or click, and window.vorkadel for the buttons and tests.
'use strict';

var VorkadelPage = (() => {
  const settings = VorkadelSettings;
  const strings = VorkadelStrings;
  const note = VorkadelLog.note;
  const canvas = VorkadelScreen.canvas;
  // Emscripten's optimiser of this Debian version drops destructuring declarations.
  const exportHighScores = VorkadelFolder.exportHighScores;
  const importFolderHighScores = VorkadelFolder.importHighScores;
  const applyVolume = VorkadelAudio.applyVolume;

  // Full screen holds the whole page, so that the on-screen keys and the controls stay in
  // reach; it keeps the way the device is held, where the browser lets it.
  const fullscreenButton = document.getElementById('fullscreen');
  function toggleFullscreen() {
    if (document.fullscreenElement) return document.exitFullscreen().catch(() => {});
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      const orientation = screen.orientation;
      if (orientation && orientation.lock) orientation.lock(orientation.type).catch(() => {});
    }, () => {});
  }
  function showFullscreen() {
    if (document.fullscreenElement) fullscreenButton.textContent = strings.leaveFullscreen;
    else VorkadelLanguage.show(VorkadelLanguage.shown());
  }
  document.addEventListener('fullscreenchange', showFullscreen);
  const status = document.getElementById('status');
  // The program runs once a page: the end's control starts it again with the page, where
  // neither an installed app nor full screen offers a reload.
  let ended = false;
  function programEnded(exitStatus) {
    ended = true;
    status.textContent = strings.programEnded(exitStatus) + ' ';
    const again = document.createElement('button');
    again.id = 'play-again';
    again.textContent = strings.playAgain;
    again.onclick = () => location.reload();
    status.append(again);
    VorkadelReplay.offerDownload(status);
    again.focus({ preventScroll: true });
    note({ ev: 'ended', status: exitStatus });
    document.dispatchEvent(new Event('vorkadel-ended'));
  }

  // The page says how an import went; the Promise resolves to the bytes stored or rejects.
  async function importHighScores(bytes) {
    try {
      const stored = await importFolderHighScores(bytes);
      status.textContent = strings.scoresImported(stored);
      return stored;
    } catch (e) {
      status.textContent = e.message;
      throw e;
    }
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  const volume = document.getElementById('volume');
  const mute = document.getElementById('mute');
  const wholePixels = document.getElementById('whole-pixels');
  function showSound() {
    volume.value = settings.volume;
    mute.checked = settings.mute;
    applyVolume();
  }
  function showScale() {
    wholePixels.checked = settings.wholePixels;
    VorkadelView.relayout();
  }
  // The settings the program read from the address, and the player's last volume, mute and
  // scale where the address names none; a refused pair is named in the console.
  function useSettings(chosen) {
    Object.assign(settings, chosen, settings.keptSound(), settings.keptScale());
    showSound();
    showScale();
    VorkadelLanguage.show(settings.language);
  }
  // The program's facts, before it starts; the volume control reaches as far as the program's.
  function takeFacts(given) {
    VorkadelFacts.take(given);
    volume.max = VorkadelFacts.loudestVolume;
  }
  function warn(text) {
    console.warn(text);
    note({ ev: 'warning', text });
  }
  // A file too large to be a high-score file is not read at all; a replay is shown instead.
  async function importFile(file) {
    if ((await VorkadelReplay.showFile(file)) !== null) return;
    let bytes = file;
    try {
      await VorkadelFacts.known;
      if (file.size <= VorkadelFacts.highScoreFileBytes) bytes = await file.arrayBuffer();
    } catch (error) {
      status.textContent = strings.fileNotRead(file.name, error.message);
      return;
    }
    await importHighScores(bytes).catch(() => {});
  }
  // The picture as the screenshot saves it, where the browser shares files; else the screen's
  // text (at the end, the table with the total). A share the player called off says nothing.
  async function share() {
    const png = new File([await VorkadelPicture.png()], 'vorkadel.png', { type: 'image/png' });
    const picture = { title: 'VORKADEL', files: [png] };
    const shared = !navigator.canShare || navigator.canShare(picture)
      ? picture : { title: 'VORKADEL', text: VorkadelMirror.lineTexts().join('\n') };
    try {
      await navigator.share(shared);
    } catch (error) {
      if (error.name !== 'AbortError') status.textContent = strings.notShared(error.message);
    }
  }
  function wireControls() {
    const byId = (id) => document.getElementById(id);
    byId('fullscreen').onclick = toggleFullscreen;
    byId('screenshot').onclick = async () =>
      download(new Blob([await VorkadelPicture.png()], { type: 'image/png' }), 'vorkadel.png');
    // Only where the browser can share.
    if (typeof navigator.share === 'function') {
      byId('share').hidden = false;
      byId('share').onclick = share;
    }
    byId('export').onclick = async () =>
      download(new Blob([await exportHighScores()]), 'VORKADEL.HS');
    const chooser = byId('import-file');
    byId('import').onclick = () => chooser.click();
    chooser.onchange = () => {
      const file = chooser.files[0];
      chooser.value = '';
      if (file) importFile(file);
    };
    // Files the system opens with the installed app (its manifest names .vkr and .HS).
    if (window.launchQueue) {
      window.launchQueue.setConsumer(async (launched) => {
        for (const handle of launched.files || []) importFile(await handle.getFile());
      });
    }
    // A file dropped anywhere on the page is the page's: the browser never opens it in the
    // game's place.
    window.addEventListener('dragover', (event) => event.preventDefault(), true);
    window.addEventListener('drop', async (event) => {
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (!file) return VorkadelReplay.say(strings.nothingDropped);
      if ((await VorkadelReplay.showFile(file)) === null) {
        VorkadelReplay.say(strings.notAReplay(file.name));
      }
    }, true);
    showSound();
    // The game reads its language as it starts: the page starts again in the one picked, the
    // address saying it so that a reload keeps it.
    const language = byId('language');
    language.onchange = () => {
      settings.keepLanguage(language.value);
      const address = new URLSearchParams(location.search);
      address.set('language', language.value);
      location.search = address.toString();
    };
    volume.oninput = () => { settings.volume = Number(volume.value); applyVolume(); settings.keepSound(); };
    mute.onchange = () => { settings.mute = mute.checked; applyVolume(); settings.keepSound(); };
    wholePixels.onchange = () => {
      settings.wholePixels = wholePixels.checked;
      settings.keepScale();
      showScale();
    };
    // Only these events count as the player's own for the sound; a finger's pointerdown does not.
    const startSound = VorkadelAudio.startByGesture;
    window.addEventListener('keydown', (event) => {
      note({ ev: 'key_in', key: event.key, at: event.timeStamp });
      startSound();
    }, true);
    window.addEventListener('pointerup', startSound, true);
    window.addEventListener('click', startSound, true);
  }
  wireControls();

  window.vorkadel = {
    exportHighScores, importHighScores, log: VorkadelLog.entries, settings,
    screenText: VorkadelScreen.screenText, picture: VorkadelPicture.png,
    exportReplay: VorkadelReplay.lastReplay, watchReplay: VorkadelReplay.watch,
  };
  return {
    settings, sleep: VorkadelTurns.sleep, keyTyped: VorkadelTurns.keyTyped,
    timerGrainMs: VorkadelTurns.grainMs,
    present: VorkadelScreen.present, tone: VorkadelAudio.tone, toneCut: VorkadelAudio.toneCut,
    keyTaken: (character, scanCode, changeCount) =>
      note({ ev: 'key_taken', character, scanCode, change: changeCount }),
    counted: (passes, start, end) => note({ ev: 'count', passes, start, end }),
    openGameFolder: VorkadelFolder.openGameFolder, driverResident: VorkadelFolder.driverResident,
    lockFile: VorkadelFolder.lockFile, unlockFile: VorkadelFolder.unlockFile,
    storeFile: VorkadelFolder.storeFile,
    installDriver: VorkadelFolder.installDriver, toggleFullscreen, programEnded, useSettings,
    warn, nameEditing: VorkadelTouch.nameEditing, takeFacts, ended: () => ended,
  };
})();
