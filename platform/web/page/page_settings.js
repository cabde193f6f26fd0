// The page's settings: the defaults until the program has read the page's address
// (?video=hercules&monitor=amber&volume=30&mute) by the desktop's rule and set them.
'use strict';

var VorkadelSettings = { hercules: false, monitor: 'white', volume: 50, mute: false };
