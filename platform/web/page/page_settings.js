// The page's settings: the defaults until the program has read the page's address
// (?video=hercules&monitor=amber&volume=30&mute&language=en) by the desktop's rule and set
// them. The volume, mute and language the player last chose are kept in the browser (local
// storage) and hold where the address names none.
'use strict';

var VorkadelSettings = (() => {
  const KEPT = 'vorkadel-sound';
  const KEPT_LANGUAGE = 'vorkadel-language';
  const settings = { hercules: false, monitor: 'white', volume: 50, mute: false, language: 'nl' };

  // The kept volume and mute that the address leaves open.
  settings.keptSound = () => {
    let kept = {};
    try {
      kept = JSON.parse(localStorage.getItem(KEPT) || '{}') || {};
    } catch (error) {
      return {};
    }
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
  settings.keepSound = () => {
    try {
      localStorage.setItem(KEPT, JSON.stringify({ volume: settings.volume, mute: settings.mute }));
    } catch (error) {
      // A browser that keeps nothing forgets the choice at the next visit.
    }
  };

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
  settings.keepLanguage = (code) => {
    try {
      localStorage.setItem(KEPT_LANGUAGE, code);
    } catch (error) {
      // A browser that keeps nothing forgets the choice at the next visit.
    }
  };

  return settings;
})();
