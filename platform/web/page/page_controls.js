// The page around the canvas: the buttons, full screen, the program's end, the sound's start at
// the first key or click, and window.vorkadel for the buttons and tests.
'use strict';

var VorkadelPage = (() => {
  const settings = VorkadelSettings;
  const note = VorkadelLog.note;
  const canvas = VorkadelScreen.canvas;
  // Emscripten's optimiser of this Debian version drops destructuring declarations.
  const exportHighScores = VorkadelFolder.exportHighScores;
  const importHighScores = VorkadelFolder.importHighScores;
  const startAudio = VorkadelAudio.startAudio;
  const applyVolume = VorkadelAudio.applyVolume;

  const screenBox = document.getElementById('screen-box');
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else screenBox.requestFullscreen().catch(() => {});
  }
  const status = document.getElementById('status');
  function programEnded(exitStatus) {
    status.textContent = 'The program has ended (exit status ' + exitStatus + '). Reload the page to start it again.';
    note({ ev: 'ended', status: exitStatus });
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  function wireControls() {
    const byId = (id) => document.getElementById(id);
    byId('fullscreen').onclick = toggleFullscreen;
    byId('screenshot').onclick = () => canvas.toBlob((png) => download(png, 'vorkadel.png'));
    byId('export').onclick = async () =>
      download(new Blob([await exportHighScores()]), 'VORKADEL.HS');
    const chooser = byId('import-file');
    byId('import').onclick = () => chooser.click();
    chooser.onchange = async () => {
      if (chooser.files.length) await importHighScores(await chooser.files[0].arrayBuffer());
      chooser.value = '';
    };
    byId('replay-download').onclick = () =>
      download(new Blob([VorkadelReplay.lastReplay()]), 'vorkadel.vkr');
    const replayChooser = byId('replay-file');
    byId('replay-watch').onclick = () => replayChooser.click();
    replayChooser.onchange = async () => {
      if (replayChooser.files.length) VorkadelReplay.watch(await replayChooser.files[0].arrayBuffer());
    };
    screenBox.addEventListener('dragover', (event) => event.preventDefault());
    screenBox.addEventListener('drop', async (event) => {
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (file) VorkadelReplay.watch(await file.arrayBuffer());
    });
    const volume = byId('volume');
    const mute = byId('mute');
    volume.value = settings.volume;
    mute.checked = settings.mute;
    volume.oninput = () => { settings.volume = Number(volume.value); applyVolume(); };
    mute.onchange = () => { settings.mute = mute.checked; applyVolume(); };
    for (const control of document.querySelectorAll('#controls button, #controls input')) {
      control.addEventListener('focus', () => control.blur());
    }
    const startSound = () => {
      startAudio();
      VorkadelAudio.resume();
    };
    window.addEventListener('keydown', (event) => {
      note({ ev: 'key_in', key: event.key, at: event.timeStamp });
      startSound();
    }, true);
    window.addEventListener('pointerdown', startSound, true);
  }
  wireControls();

  window.vorkadel = {
    exportHighScores, importHighScores, log: VorkadelLog.entries, settings,
    screenText: VorkadelScreen.screenText,
    exportReplay: VorkadelReplay.lastReplay, watchReplay: VorkadelReplay.watch,
  };
  return {
    settings, sleep: VorkadelTurns.sleep, keyTyped: VorkadelTurns.keyTyped,
    present: VorkadelScreen.present, tone: VorkadelAudio.tone, toneCut: VorkadelAudio.toneCut,
    keyTaken: (character, scanCode, changeCount) =>
      note({ ev: 'key_taken', character, scanCode, change: changeCount }),
    counted: (passes, start, end) => note({ ev: 'count', passes, start, end }),
    openGameFolder: VorkadelFolder.openGameFolder, driverResident: VorkadelFolder.driverResident,
    installDriver: VorkadelFolder.installDriver, toggleFullscreen, programEnded,
  };
})();

Module.onAbort = (what) => {
  document.getElementById('status').textContent = 'The program stopped: ' + what;
};
