// The PC speaker on WebAudio.
'use strict';

var VorkadelAudio = (() => {
  const settings = VorkadelSettings;
  const note = VorkadelLog.note;
  const strings = VorkadelStrings;
  // The speaker: each tone an oscillator on the audio clock. Browsers hold sound back until
  // the player's own first tap, click or key; tones played before it sound from then on as far
  // as they are not over.
  const HIGHEST_AUDIBLE_HZ = 20000;
  const RAMP_S = 0.001;
  const LOUDEST = 0.3;
  let audio = null;
  let master = null;
  const voices = new Map();
  const held = new Map();
  const hint = document.getElementById('sound-hint');

  function running() {
    return !!audio && audio.state === 'running';
  }
  // The hint says sound is locked; asked (a pad was pressed, which no browser counts as the
  // player's own doing), it says what starts it.
  function showLock(asked) {
    hint.hidden = running();
    if (asked && !hint.classList.contains('asked')) {
      hint.classList.add('asked');
      hint.textContent = strings.soundAsked;
    }
  }
  function startAudio() {
    if (audio) return;
    audio = new AudioContext({ latencyHint: 'interactive' });
    master = audio.createGain();
    const speaker = audio.createBiquadFilter();
    speaker.type = 'lowpass';
    speaker.frequency.value = 5000;
    master.connect(speaker).connect(audio.destination);
    audio.onstatechange = () => {
      showLock(false);
      if (!running()) return;
      note({ ev: 'sound_on' });
      soundHeld();
    };
    applyVolume();
  }
  // The settings' volume runs from 0 to the program's loudest; it is known once the program's
  // facts are.
  function applyVolume() {
    const loudest = VorkadelFacts.loudestVolume;
    if (master && loudest) master.gain.value = settings.mute ? 0 : (LOUDEST * settings.volume) / loudest;
  }
  function audioTime(ms) {
    return audio.currentTime + (ms - performance.now()) / 1000 + (audio.baseLatency || 0);
  }
  function tone(startMs, endMs, hz, periods) {
    note({ ev: 'tone', start: startMs, end: endMs, hz, periods });
    if (hz <= 0 || hz > HIGHEST_AUDIBLE_HZ) return;
    if (running()) return sound(startMs, endMs, hz);
    // The game keeps at most a few tones ahead: those still to come when the sound starts.
    const now = performance.now();
    held.forEach((waiting, start) => {
      if (waiting.endMs <= now) held.delete(start);
    });
    held.set(startMs, { endMs, hz });
  }
  function soundHeld() {
    const now = performance.now();
    held.forEach((waiting, startMs) => {
      if (waiting.endMs > now) sound(startMs, waiting.endMs, waiting.hz);
    });
    held.clear();
  }
  function sound(startMs, endMs, hz) {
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
    note({ ev: 'voice', hz, start: startMs, at: start });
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
    const waiting = held.get(startMs);
    if (waiting) waiting.endMs = Math.min(waiting.endMs, endMs);
    const voice = voices.get(startMs);
    if (voice) endVoice(voice, endMs);
  }

  // From an event the browser counts as the player's own: it may start the sound.
  function startByGesture() {
    startAudio();
    if (!running()) audio.resume();
  }
  // A pad pressed while the sound is locked: the hint asks for a tap or a key.
  function padPressed() {
    if (!running()) showLock(true);
  }
  // A hidden page is silent, as a player who switched away expects; it sounds again when shown.
  let silenced = false;
  document.addEventListener('visibilitychange', () => {
    if (!audio) return;
    if (document.visibilityState === 'hidden' && running()) {
      silenced = true;
      audio.suspend();
      note({ ev: 'silenced', on: true });
    } else if (document.visibilityState === 'visible' && silenced) {
      silenced = false;
      audio.resume();
      note({ ev: 'silenced', on: false });
    }
  });
  hint.textContent = strings.soundLocked;
  hint.addEventListener('click', startByGesture);
  showLock(false);
  return { tone, toneCut, applyVolume, startByGesture, padPressed, running };
})();
