// The canvas: its backing store is the native picture, lit pixels in the monitor's colour; the
// view shows it scaled. It also keeps the characters last printed into the text cells, for tests.
'use strict';

var VorkadelScreen = (() => {
  const settings = VorkadelSettings;
  const facts = VorkadelFacts;
  const note = VorkadelLog.note;
  // The colour of a lit pixel on the monitor of the settings, as the program says.
  function litColour(textMode) {
    const colours = facts.litColours;
    const monitor = settings.hercules ? colours.hercules[settings.monitor] : colours.cga;
    return textMode ? monitor.text : monitor.graphics;
  }

  // The native picture as the page last painted it (the canvas's backing store is drawn from
  // it, maybe in a worker).
  const canvas = document.getElementById('screen');
  let frame = null;
  let texels = null;
  let cells = new Uint8Array(0);
  function screenText() {
    const rows = [];
    const columns = facts.textColumns;
    for (let row = 0; row < facts.textRows; ++row) {
      rows.push(String.fromCharCode.apply(null, cells.subarray(row * columns, (row + 1) * columns)));
    }
    return rows;
  }
  // The picture last painted (any value but 0 is lit) and its lit colour.
  let shown = new Uint8Array(0);
  let shownLit = 0;
  // Four pixels a word where the picture's rows allow it: it is compared at every change.
  function words(pixels) {
    return pixels.byteOffset % 4 === 0 && pixels.length % 4 === 0
      ? new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.length / 4) : pixels;
  }
  // The smallest rectangle that holds every pixel that differs from the shown ones (to whole
  // words), null for none.
  function changed(pixels, width) {
    const now = words(pixels);
    const before = words(shown);
    const perWord = pixels.length / now.length;
    const rowWords = width / perWord;
    if (before.length !== now.length || !Number.isInteger(rowWords)) {
      return { x: 0, y: 0, w: width, h: pixels.length / width };
    }
    let top = -1;
    let bottom = -1;
    let left = rowWords;
    let right = -1;
    for (let row = 0; row * rowWords < now.length; ++row) {
      const start = row * rowWords;
      let first = 0;
      while (first < rowWords && now[start + first] === before[start + first]) ++first;
      if (first === rowWords) continue;
      let last = rowWords - 1;
      while (now[start + last] === before[start + last]) --last;
      if (top < 0) top = row;
      bottom = row;
      left = Math.min(left, first);
      right = Math.max(right, last);
    }
    if (top < 0) return null;
    return { x: left * perWord, y: top, w: (right - left + 1) * perWord, h: bottom - top + 1 };
  }
  // Each changed picture paints only the rectangle that changed into the kept image, and
  // passes that on to the view; a new size or colour paints it whole.
  function present(pixels, width, height, textMode, cellCharacters, changeCount) {
    cells = cellCharacters;
    VorkadelMirror.follow(cells);
    const resized = !frame || frame.width !== width || frame.height !== height;
    if (resized) {
      frame = new ImageData(width, height);
      texels = new Uint32Array(frame.data.buffer);
    }
    const colour = litColour(textMode);
    const lit = (255 << 24) | (colour[2] << 16) | (colour[1] << 8) | colour[0];
    const dark = 255 << 24;
    const whole = resized || lit !== shownLit || shown.length !== pixels.length;
    const area = whole ? { x: 0, y: 0, w: width, h: height } : changed(pixels, width);
    if (area) {
      for (let y = area.y; y < area.y + area.h; ++y) {
        const end = y * width + area.x + area.w;
        for (let i = y * width + area.x; i < end; ++i) texels[i] = pixels[i] ? lit : dark;
      }
      VorkadelView.show(frame, area, resized);
    }
    if (shown.length !== pixels.length) shown = new Uint8Array(pixels.length);
    shown.set(pixels);
    shownLit = lit;
    note({ ev: 'frame', change: changeCount, width, height });
    for (const follower of followers) follower();
  }
  // Called after each picture.
  const followers = [];
  const follow = (follower) => followers.push(follower);

  // Whether the title's menu is on the screen, each line its key and a point where the program
  // says.
  function titleMenuShown() {
    const text = screenText();
    return text.length === facts.textRows && facts.titleMenu.every((line) =>
      text[line.row - 1].substr(line.column - 1, 2) === line.key + '.');
  }

  // The native picture's pixels (RGBA), null before the first.
  const image = () => frame;
  // Its size, the text mode's until the first picture (none before the program's facts).
  const size = () => (frame ? { width: frame.width, height: frame.height }
    : facts.firstPicture || { width: 0, height: 0 });
  return { present, follow, screenText, titleMenuShown, canvas, image, size };
})();
