// The PC speaker on WebAudio.
'use strict';

var VorkadelAudio = (() => {
  const settings = VorkadelSettings;
  const note = VorkadelLog.note;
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

  function resume() {
    if (audio && audio.state !== 'running') audio.resume();
  }
  return { tone, toneCut, startAudio, applyVolume, resume };
})();
