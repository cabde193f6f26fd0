// The page's settings from its address: ?video=hercules&monitor=amber&volume=30&mute.
'use strict';

var VorkadelSettings = (() => {
  const params = new URLSearchParams(location.search);
  const volumeParam = parseInt(params.get('volume') ?? '', 10);
  const settings = {
    hercules: params.get('video') === 'hercules',
    monitor: ['white', 'amber', 'green'].includes(params.get('monitor')) ? params.get('monitor') : 'white',
    volume: Number.isFinite(volumeParam) ? Math.min(100, Math.max(0, volumeParam)) : 50,
    mute: params.has('mute'),
  };

  return settings;
})();
