// What the screen says, for screen readers: the text cells' rows as lines of a polite live
// region in the game's language. A line is rewritten only where its row changed, so a reader
// speaks what changed (a shot's points, the total, a typed letter) and not the screen again.
'use strict';

var VorkadelMirror = (() => {
  const facts = VorkadelFacts;
  const mirror = document.getElementById('mirror');
  // The game prints a screen in a burst of rows; the mirror follows a change this much later,
  // with whatever else the burst printed, so a reader is not handed each row on its way.
  const BURST_MS = 120;
  // Box drawing, blocks and shades frame the text; a reader is given spaces for them, as for
  // the zero byte and the no-break space.
  const FRAMING = /[\u2500-\u259f\u25a0\u00a0]/g;
  const lines = [];
  let cells = new Uint8Array(0);
  let timer = null;

  function readable(row) {
    let text = '';
    for (const byte of row) text += facts.cp437[byte];
    return text.replace(FRAMING, ' ').replace(/\s+/g, ' ').trim();
  }
  const followers = [];
  // A row printed again since the last rewrite is spoken again, even with the same text (the
  // same points for the next shot, its line erased in between).
  const printed = new Set();
  function rewrite() {
    timer = null;
    for (const follower of followers) setTimeout(follower);
    const columns = facts.textColumns;
    for (let row = 0; row < facts.textRows; ++row) {
      if (!lines[row]) lines[row] = mirror.appendChild(document.createElement('p'));
      const text = readable(cells.subarray(row * columns, (row + 1) * columns));
      if (lines[row].textContent !== text || (printed.has(row) && text)) lines[row].textContent = text;
    }
    printed.clear();
  }
  // Marks the rows whose cells differ; true when any does.
  function markPrinted(now) {
    const columns = facts.textColumns;
    if (now.length !== cells.length) {
      for (let row = 0; row < facts.textRows; ++row) printed.add(row);
      return true;
    }
    let any = false;
    for (let i = 0; i < now.length; ++i) {
      if (now[i] === cells[i]) continue;
      printed.add(Math.floor(i / columns));
      any = true;
      i = (Math.floor(i / columns) + 1) * columns - 1;
    }
    return any;
  }
  // Told the characters of the text cells with every picture.
  function follow(now) {
    if (!facts.ready || !markPrinted(now)) return;
    cells = now.slice();
    if (timer === null) timer = setTimeout(rewrite, BURST_MS);
  }
  // The lines as a reader has them, for tests.
  const lineTexts = () => lines.map((line) => line.textContent).filter((text) => text);
  // Called after the text has changed.
  const afterChange = (follower) => followers.push(follower);
  return { follow, lineTexts, afterChange };
})();
