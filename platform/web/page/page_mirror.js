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
  function rewrite() {
    timer = null;
    const columns = facts.textColumns;
    for (let row = 0; row < facts.textRows; ++row) {
      if (!lines[row]) lines[row] = mirror.appendChild(document.createElement('p'));
      const text = readable(cells.subarray(row * columns, (row + 1) * columns));
      if (lines[row].textContent !== text) lines[row].textContent = text;
    }
  }
  function sameCells(now) {
    if (now.length !== cells.length) return false;
    for (let i = 0; i < now.length; ++i) if (now[i] !== cells[i]) return false;
    return true;
  }
  // Told the characters of the text cells with every picture.
  function follow(now) {
    if (!facts.ready || sameCells(now)) return;
    cells = now.slice();
    if (timer === null) timer = setTimeout(rewrite, BURST_MS);
  }
  // The lines as a reader has them, for tests.
  const lineTexts = () => lines.map((line) => line.textContent).filter((text) => text);
  return { follow, lineTexts };
})();
