// The page's own sentences and hints, in one table, so that a translation replaces them in one
// place; the controls' words in each language are page_language.js's. The game's texts are the
// program's, not these.
'use strict';

var VorkadelStrings = {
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
  scoresKept: 'The browser keeps them until you clear its data for this site.',
  scoresMayBeCleared: 'The browser may clear them when it runs short of room: export them to keep a copy.',
  newVersion: 'A new version is ready.',
  restartNewVersion: 'Start it',
  padNotStandard: (id) => 'The pad "' + id + '" has no standard layout: its buttons may not ' +
    'type the keys they should (the d-pad up 1, the lower button SPACE, the right one ESC).',
  scoresImported: (bytes) => 'High scores imported (' + bytes + ' bytes).',
  fileNotRead: (name, why) => 'Not imported: the file ' + name + ' cannot be read (' + why + ').',
  nothingDropped: 'Nothing to show: drop a replay file (.vkr) on the picture.',
  notAReplay: (name) => 'Not shown: ' + name + ' is not a replay of VORKADEL.',
  programStopped: (what) => 'The program stopped: ' + what,
  replayNoSession: (why) => 'The replay to show cannot be found: this browser keeps no session storage (' + why + ').',
  replayGone: "The replay to show is no longer in the browser's storage.",
  replayUnreadable: (why) => "The replay to show cannot be read from the browser's storage: " + why + '.',
  replayNotKept: (why) => 'The replay cannot be shown: the browser did not keep it (' + why + ').',
  replayRefused: (why) => 'The replay cannot be shown: ' + why,
  replayFileNotRead: (name, why) => 'The file ' + name + ' cannot be read: ' + why + '.',
  downloadReplay: 'Download its replay',
  replayNotOffered: (why) => 'Its replay cannot be offered for download: ' + why + '.',
  notShared: (why) => 'Not shared: ' + why + '.',
  soundAsked: 'Sound is off: tap here or press a key to hear it',
};

