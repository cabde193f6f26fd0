// The picture as the desktop's window shows it: in the old monitor's 4:3 box, as large as
// fits, letterboxed on black; the native picture enlarged by whole numbers, nearest
// neighbour, to at least the box, and that smoothly to the box. The enlargement is the view
// canvas's backing store, where each changed picture redraws the rectangle that changed;
// the browser scales it to its CSS size, which is the box in device pixels. The native canvas
// (#screen) keeps its place in the same box, unseen, for the page's taps and for scripts.
'use strict';

var VorkadelView = (() => {
  const SHAPE_WIDTH = 4;
  const SHAPE_HEIGHT = 3;

  // The largest 4:3 area of the window, centred (the desktop's letterbox).
  function letterbox(width, height) {
    const w = Math.max(1, Math.min(width, Math.floor((height * SHAPE_WIDTH) / SHAPE_HEIGHT)));
    const h = Math.max(1, Math.min(height, Math.floor((width * SHAPE_HEIGHT) / SHAPE_WIDTH)));
    return { w, h };
  }
  // The whole factor along one axis: the smallest that reaches the shown length (the
  // desktop's crisp size).
  function factor(native, shown) {
    return Math.max(1, Math.ceil(shown / native));
  }
  // Where the picture goes in a room of device pixels: the factors, and the shown area.
  function layout(picture, room) {
    const box = letterbox(room.w, room.h);
    return {
      kx: factor(picture.w, box.w), ky: factor(picture.h, box.h),
      x: (room.w - box.w) >> 1, y: (room.h - box.h) >> 1, w: box.w, h: box.h,
    };
  }

  const box = document.getElementById('screen-box');
  const native = document.getElementById('screen');
  const view = document.getElementById('view');
  const context = view.getContext('2d', { alpha: false });
  let placed = null;
  let placedFor = '';
  // The picture last drawn: its pixels (any value but 0 is lit) and its lit colour.
  let shownGrey = new Uint8Array(0);
  let shownLit = 0;

  function place() {
    const ratio = window.devicePixelRatio || 1;
    const area = box.getBoundingClientRect();
    const room = { w: Math.round(area.width * ratio), h: Math.round(area.height * ratio) };
    const key = [native.width, native.height, room.w, room.h, ratio].join(' ');
    if (key === placedFor) return false;
    placedFor = key;
    placed = layout({ w: native.width, h: native.height }, room);
    view.width = placed.kx * native.width;
    view.height = placed.ky * native.height;
    Object.assign(view.style, {
      left: placed.x / ratio + 'px', top: placed.y / ratio + 'px',
      width: placed.w / ratio + 'px', height: placed.h / ratio + 'px',
    });
    return true;
  }
  // Draws the native picture's rectangle, by default all of it.
  function draw(area = { x: 0, y: 0, w: native.width, h: native.height }) {
    context.imageSmoothingEnabled = false;
    context.drawImage(native, area.x, area.y, area.w, area.h,
                      area.x * placed.kx, area.y * placed.ky, area.w * placed.kx, area.h * placed.ky);
  }
  // Four pixels a word where the picture's rows allow it: it is compared at every change.
  function words(pixels) {
    return pixels.byteOffset % 4 === 0 && pixels.length % 4 === 0
      ? new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.length / 4) : pixels;
  }
  // The smallest rectangle that holds every pixel that differs from the shown ones (to whole
  // words), null for none, undefined for all of them.
  function changed(grey, width) {
    const now = words(grey);
    const before = words(shownGrey);
    const perWord = grey.length / now.length;
    const rowWords = width / perWord;
    if (before.length !== now.length || !Number.isInteger(rowWords)) return undefined;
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
  // After each changed picture, given its pixels and lit colour; a new size or colour draws it
  // whole.
  function show(grey, lit) {
    const anew = place() || lit !== shownLit || shownGrey.length !== grey.length;
    const area = anew ? undefined : changed(grey, native.width);
    if (area !== null) draw(area);
    if (shownGrey.length !== grey.length) shownGrey = new Uint8Array(grey.length);
    shownGrey.set(grey);
    shownLit = lit;
  }
  const relayout = () => {
    if (place()) draw();
  };
  new ResizeObserver(relayout).observe(box);
  window.addEventListener('resize', relayout);

  return { show, layout: () => placed };
})();
