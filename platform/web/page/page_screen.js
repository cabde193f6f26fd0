// The canvas: its backing store is the native picture, lit pixels in the monitor's colour; the
// view shows it scaled. It also keeps the characters last printed into the text cells, for tests.
'use strict';

var VorkadelScreen = (() => {
  const settings = VorkadelSettings;
  const note = VorkadelLog.note;
  // The colour of a lit pixel: CGA white (text light grey); a Hercules card's monochrome
  // monitor in its phosphor's colour, the text a little dimmer.
  const PHOSPHORS = { white: [235, 235, 225], amber: [255, 176, 0], green: [64, 255, 64] };
  function litColour(textMode) {
    if (!settings.hercules) return textMode ? [170, 170, 170] : [255, 255, 255];
    const colour = PHOSPHORS[settings.monitor];
    return textMode ? colour.map((c) => Math.floor((c * 192) / 256)) : colour;
  }

  // Canvas: the backing store is the native picture.
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  let frame = null;
  let cells = new Uint8Array(0);
  function screenText() {
    const rows = [];
    for (let row = 0; row < 25; ++row) rows.push(String.fromCharCode.apply(null, cells.subarray(row * 80, row * 80 + 80)));
    return rows;
  }
  function present(grey, width, height, textMode, cellCharacters, changeCount) {
    cells = cellCharacters;
    if (canvas.width !== width || canvas.height !== height || !frame) {
      canvas.width = width;
      canvas.height = height;
      frame = context.createImageData(width, height);
    }
    const colour = litColour(textMode);
    const lit = (255 << 24) | (colour[2] << 16) | (colour[1] << 8) | colour[0];
    const dark = 255 << 24;
    const texels = new Uint32Array(frame.data.buffer);
    for (let i = 0; i < grey.length; ++i) texels[i] = grey[i] ? lit : dark;
    context.putImageData(frame, 0, 0);
    VorkadelView.show(grey, lit);
    note({ ev: 'frame', change: changeCount, width, height });
  }

  return { present, screenText, canvas };
})();
