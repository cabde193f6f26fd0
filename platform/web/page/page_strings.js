// The page's own words (its controls, hints and sentences), in one table, so that a
// translation replaces them in one place. The game's texts are the program's, not these.
'use strict';

var VorkadelStrings = {
  soundLocked: 'Tap for sound',
  fullscreen: 'Full screen',
  leaveFullscreen: 'Leave full screen',
  programEnded: (status) => 'The program has ended (exit status ' + status + ').',
  playAgain: 'Play again',
  soundAsked: 'Sound is off: tap here or press a key to hear it',
};
