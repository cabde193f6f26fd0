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
  // After each changed picture, given the rectangle of it that changed; a picture of a new
  // size is placed anew and drawn whole.
  function show(area, resized) {
    if (resized && place()) draw();
    else draw(area);
  }
  const relayout = () => {
    if (place()) draw();
  };
  new ResizeObserver(relayout).observe(box);
  window.addEventListener('resize', relayout);

  return { show, layout: () => placed };
})();
