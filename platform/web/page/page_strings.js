// The page's own words (its controls, hints and sentences), in one table, so that a
// translation replaces them in one place. The game's texts are the program's, not these.
'use strict';

var VorkadelStrings = {
  soundLocked: 'Tap for sound',
  fullscreen: 'Full screen',
  leaveFullscreen: 'Leave full screen',
  programEnded: (status) => 'The program has ended (exit status ' + status + ').',
  playAgain: 'Play again',
  tooLargeForScores: (bytes) => 'Not imported: a high-score file holds at most ' + bytes + ' bytes.',
  totalNotAGames: (record, total, highest) => 'Not imported: entry ' + record + ' has the total ' +
    total + ', which no game makes (a game makes 0 to ' + highest + ').',
  nameNotTyped: (record) => 'Not imported: the name of entry ' + record +
    ' holds control characters, which no name typed in the game has.',
  scoresNotStored: 'Not imported: the browser did not store the high scores.',
  replayTooLarge: (name, bytes, largest) => 'Not shown: ' + name + ' has ' + bytes +
    ' bytes, more than a replay of VORKADEL can hold (' + largest + ').',
  exportHelp: 'Export the high scores (VORKADEL.HS).',
  scoresKept: 'The browser keeps them until you clear its data for this site.',
  scoresMayBeCleared: 'The browser may clear them when it runs short of room: export them to keep a copy.',
  newVersion: 'A new version is ready.',
  restartNewVersion: 'Start it',
  padNotStandard: (id) => 'The pad "' + id + '" has no standard layout: its buttons may not ' +
    'type the keys they should (the d-pad up 1, the lower button SPACE, the right one ESC).',
  soundAsked: 'Sound is off: tap here or press a key to hear it',
};
