// The page's side of the browser machine, merged into the module's script ahead of the
// compiled game: URL settings, the canvas, WebAudio, the game folder in IndexedDB, the buttons,
// window.vorkadel for the buttons and tests, and a timing log for tests and benchmarks.
'use strict';

var VorkadelPage = (() => {
  const FOLDER = '/vorkadel';
  const HIGH_SCORES = FOLDER + '/VORKADEL.HS';
  // The game looks for its own program and the driver in its folder; in the page both are
  // built in, and these files only say so.
  const PROGRAM_FILES = { 'VORKADEL.EXE': 'VORKADEL in this page\n', 'KWTHERC.COM': 'KWTHERC built into this page\n' };
  const DRIVER_MARKER = 'vorkadel-hercules-driver';
  const LOG_LIMIT = 200000;

  const params = new URLSearchParams(location.search);
  const volumeParam = parseInt(params.get('volume') ?? '', 10);
  const settings = {
    hercules: params.get('video') === 'hercules',
    monitor: ['white', 'amber', 'green'].includes(params.get('monitor')) ? params.get('monitor') : 'white',
    volume: Number.isFinite(volumeParam) ? Math.min(100, Math.max(0, volumeParam)) : 50,
    mute: params.has('mute'),
  };

  const log = [];
  function note(entry) {
    if (log.length < LOG_LIMIT) log.push(Object.assign({ t: performance.now() }, entry));
  }

  // The colour of a lit pixel: CGA white (text light grey); a Hercules card's monochrome
  // monitor in its phosphor's colour, the text a little dimmer.
  const PHOSPHORS = { white: [235, 235, 225], amber: [255, 176, 0], green: [64, 255, 64] };
  function litColour(textMode) {
    if (!settings.hercules) return textMode ? [170, 170, 170] : [255, 255, 255];
    const colour = PHOSPHORS[settings.monitor];
    return textMode ? colour.map((c) => Math.floor((c * 192) / 256)) : colour;
  }

  // Canvas: the backing store is the native picture; CSS scales it.
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  let frame = null;
  let cells = new Uint8Array(0);
  function screenText() {
    const rows = [];
    for (let row = 0; row < 25; ++row) rows.push(String.fromCharCode.apply(null, cells.subarray(row * 80, row * 80 + 80)));
    return rows;
  }
  function present(grey, width, height, textMode, cellCharacters, changeCount) {
    cells = cellCharacters;
    if (canvas.width !== width || canvas.height !== height || !frame) {
      canvas.width = width;
      canvas.height = height;
      frame = context.createImageData(width, height);
    }
    const [r, g, b] = litColour(textMode);
    const lit = (255 << 24) | (b << 16) | (g << 8) | r;
    const dark = 255 << 24;
    const texels = new Uint32Array(frame.data.buffer);
    for (let i = 0; i < grey.length; ++i) texels[i] = grey[i] ? lit : dark;
    context.putImageData(frame, 0, 0);
    note({ ev: 'frame', change: changeCount, width, height });
  }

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

  // The speaker: each tone an oscillator on the audio clock. Browsers hold sound back until
  // the first key or click, so the audio starts then; earlier tones stay silent.
  const HIGHEST_AUDIBLE_HZ = 20000;
  const RAMP_S = 0.001;
  const LOUDEST = 0.3;
  let audio = null;
  let master = null;
  const voices = new Map();
  function startAudio() {
    if (audio) return;
    audio = new AudioContext({ latencyHint: 'interactive' });
    master = audio.createGain();
    const speaker = audio.createBiquadFilter();
    speaker.type = 'lowpass';
    speaker.frequency.value = 5000;
    master.connect(speaker).connect(audio.destination);
    applyVolume();
  }
  function applyVolume() {
    if (master) master.gain.value = settings.mute ? 0 : (LOUDEST * settings.volume) / 100;
  }
  function audioTime(ms) {
    return audio.currentTime + (ms - performance.now()) / 1000 + (audio.baseLatency || 0);
  }
  function tone(startMs, endMs, hz, periods) {
    note({ ev: 'tone', start: startMs, end: endMs, hz, periods });
    if (!audio || audio.state !== 'running' || hz <= 0 || hz > HIGHEST_AUDIBLE_HZ) return;
    const start = Math.max(audio.currentTime, audioTime(startMs));
    const oscillator = audio.createOscillator();
    const envelope = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    envelope.gain.setValueAtTime(0, start);
    envelope.gain.linearRampToValueAtTime(1, start + RAMP_S);
    oscillator.connect(envelope).connect(master);
    oscillator.start(start);
    oscillator.onended = () => voices.delete(startMs);
    const voice = { oscillator, envelope, start };
    voices.set(startMs, voice);
    endVoice(voice, endMs);
    note({ ev: 'voice', hz, at: start });
  }
  function endVoice(voice, endMs) {
    const end = Math.max(voice.start, audioTime(endMs));
    const fade = Math.max(voice.start + RAMP_S, end - RAMP_S);
    voice.envelope.gain.cancelScheduledValues(fade);
    voice.envelope.gain.setValueAtTime(1, fade);
    voice.envelope.gain.linearRampToValueAtTime(0, end);
    voice.oscillator.stop(end + RAMP_S);
  }
  function toneCut(startMs, endMs) {
    note({ ev: 'tone_cut', start: startMs, end: endMs });
    const voice = voices.get(startMs);
    if (voice) endVoice(voice, endMs);
  }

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
      if (audio.state !== 'running') audio.resume();
    };
    window.addEventListener('keydown', (event) => {
      note({ ev: 'key_in', key: event.key, at: event.timeStamp });
      startSound();
    }, true);
    window.addEventListener('pointerdown', startSound, true);
  }
  wireControls();

  window.vorkadel = { exportHighScores, importHighScores, log, settings, screenText };
  return {
    settings, sleep, keyTyped, present, tone, toneCut,
    keyTaken: (character, scanCode, changeCount) =>
      note({ ev: 'key_taken', character, scanCode, change: changeCount }),
    counted: (passes, start, end) => note({ ev: 'count', passes, start, end }),
    openGameFolder, driverResident, installDriver, toggleFullscreen, programEnded,
  };
})();

Module.onAbort = (what) => {
  document.getElementById('status').textContent = 'The program stopped: ' + what;
};
