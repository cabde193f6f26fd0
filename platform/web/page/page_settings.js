// The page's settings: the defaults until the program has read the page's address
// (?video=hercules&monitor=amber&volume=30&mute&language=en&scale=whole) by the desktop's rule
// and set them. The volume, mute, language and whole pixels the player last chose are kept in
// the browser (local storage) and hold where the address names none.
'use strict';

var VorkadelSettings = (() => {
  const KEPT = 'vorkadel-sound';
  const KEPT_LANGUAGE = 'vorkadel-language';
  const KEPT_SCALE = 'vorkadel-scale';
  const settings = {
    hercules: false, monitor: 'white', volume: 50, mute: false, language: 'nl', wholePixels: false,
  };

  // What local storage keeps under the key, as an object; {} when it keeps nothing there.
  function keptUnder(key) {
    try {
      return JSON.parse(localStorage.getItem(key) || '{}') || {};
    } catch (error) {
      return {};
    }
  }
  function store(key, text) {
    try {
      localStorage.setItem(key, text);
    } catch (error) {
      // A browser that keeps nothing forgets the choice at the next visit.
    }
  }

  // The kept volume and mute that the address leaves open.
  settings.keptSound = () => {
    const kept = keptUnder(KEPT);
    const address = new URLSearchParams(location.search);
    const sound = {};
    const loudest = VorkadelFacts.loudestVolume;
    if (!address.has('volume') && Number.isInteger(kept.volume) && kept.volume >= 0 && kept.volume <= loudest) {
      sound.volume = kept.volume;
    }
    if (!address.has('mute') && typeof kept.mute === 'boolean') sound.mute = kept.mute;
    return sound;
  };
  // Called when the player moves the volume or the mute switch.
  settings.keepSound = () => store(KEPT, JSON.stringify({ volume: settings.volume, mute: settings.mute }));

  // The kept choice of whole pixels, where the address leaves the scale open.
  settings.keptScale = () => {
    const kept = keptUnder(KEPT_SCALE);
    const open = !new URLSearchParams(location.search).has('scale');
    return open && typeof kept.wholePixels === 'boolean' ? { wholePixels: kept.wholePixels } : {};
  };
  // Called when the player switches whole pixels on or off.
  settings.keepScale = () => store(KEPT_SCALE, JSON.stringify({ wholePixels: settings.wholePixels }));

  // The kept language, one the program has, or '': the program asks before it reads the
  // address, which wins.
  settings.keptLanguage = () => {
    try {
      const kept = localStorage.getItem(KEPT_LANGUAGE);
      return (VorkadelFacts.languages || []).includes(kept) ? kept : '';
    } catch (error) {
      return '';
    }
  };
  // Called when the player picks a language; the program speaks it from its next start.
  settings.keepLanguage = (code) => store(KEPT_LANGUAGE, code);

  return settings;
})();
