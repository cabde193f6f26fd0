// The page's settings from its address: ?video=hercules&monitor=amber&volume=30&mute.
// Volume and mute the player last chose are kept in the browser (local storage) and hold when
// the address does not name them.
'use strict';

var VorkadelSettings = (() => {
  const params = new URLSearchParams(location.search);
  const KEPT = 'vorkadel-sound';
  function keptSound() {
    try {
      const kept = JSON.parse(localStorage.getItem(KEPT) || '{}');
      return typeof kept === 'object' && kept ? kept : {};
    } catch (error) {
      return {};
    }
  }
  const kept = keptSound();
  const volumeParam = parseInt(params.get('volume') ?? String(kept.volume ?? ''), 10);
  const settings = {
    hercules: params.get('video') === 'hercules',
    monitor: ['white', 'amber', 'green'].includes(params.get('monitor')) ? params.get('monitor') : 'white',
    volume: Number.isFinite(volumeParam) ? Math.min(100, Math.max(0, volumeParam)) : 50,
    mute: params.has('mute') || kept.mute === true,
  };
  // Called when the player moves the volume or the mute switch.
  settings.keepSound = () => {
    try {
      localStorage.setItem(KEPT, JSON.stringify({ volume: settings.volume, mute: settings.mute }));
    } catch (error) {
      // A browser that keeps nothing forgets the choice at the next visit.
    }
  };

  return settings;
})();
