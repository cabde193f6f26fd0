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

  // Paints the enlargement, wherever it runs: told the sizes first, then each rectangle of the
  // native picture that changed, drawn from `picture` (or from the pixels that come with it,
  // into a copy of the picture of its own). Self-contained, as it may run in a worker.
  function enlarger(view, picture) {
    const context = view.getContext('2d', { alpha: false });
    const kept = picture ? null : new OffscreenCanvas(1, 1);
    const source = picture || kept;
    let kx = 1;
    let ky = 1;
    return (message) => {
      if (message.size) {
        kx = message.size.kx;
        ky = message.size.ky;
        view.width = kx * message.size.width;
        view.height = ky * message.size.height;
        if (kept) kept.width = message.size.width;
        if (kept) kept.height = message.size.height;
        return null;
      }
      if (message.read) return context.getImageData(0, 0, view.width, view.height);
      const at = message;
      if (at.pixels) kept.getContext('2d').putImageData(new ImageData(at.pixels, at.w, at.h), at.x, at.y);
      context.imageSmoothingEnabled = false;
      context.drawImage(source, at.x, at.y, at.w, at.h, at.x * kx, at.y * ky, at.w * kx, at.h * ky);
      return null;
    };
  }
  function runInWorker() {
    let paint = null;
    self.onmessage = ({ data }) => {
      if (data.view) paint = enlarger(data.view, null);
      else if (data.read) self.postMessage(paint(data));
      else paint(data);
    };
  }

  const box = document.getElementById('screen-box');
  const native = document.getElementById('screen');
  const view = document.getElementById('view');

  // Where the browser lets a worker draw into the view, it does, so that the view's commits to
  // the display leave the game's thread alone; the worker keeps its own copy of the picture.
  function workerPaint() {
    if (typeof view.transferControlToOffscreen !== 'function' || typeof Worker !== 'function' ||
        typeof OffscreenCanvas !== 'function' || !new OffscreenCanvas(1, 1).getContext('2d')) {
      return null;
    }
    let worker = null;
    try {
      const source = enlarger.toString() + '\n(' + runInWorker.toString() + ')();\n';
      worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
      const offscreen = view.transferControlToOffscreen();
      worker.postMessage({ view: offscreen }, [offscreen]);
    } catch (error) {
      if (worker) worker.terminate();
      return null;
    }
    const reads = [];
    worker.onmessage = ({ data }) => reads.shift()(data);
    return {
      send: (message) => {
        const transfer = message.pixels ? [message.pixels.buffer] : [];
        worker.postMessage(message, transfer);
      },
      read: () => new Promise((resolve) => {
        reads.push(resolve);
        worker.postMessage({ read: true });
      }),
      inWorker: true,
    };
  }
  function localPaint() {
    const paint = enlarger(view, native);
    return { send: paint, read: () => Promise.resolve(paint({ read: true })), inWorker: false };
  }
  const painter = workerPaint() || localPaint();

  let placed = null;
  let placedFor = '';
  let frame = null;

  function place() {
    const ratio = window.devicePixelRatio || 1;
    const area = box.getBoundingClientRect();
    const room = { w: Math.round(area.width * ratio), h: Math.round(area.height * ratio) };
    const key = [native.width, native.height, room.w, room.h, ratio].join(' ');
    if (key === placedFor) return false;
    placedFor = key;
    placed = layout({ w: native.width, h: native.height }, room);
    painter.send({ size: { width: native.width, height: native.height, kx: placed.kx, ky: placed.ky } });
    Object.assign(view.style, {
      left: placed.x / ratio + 'px', top: placed.y / ratio + 'px',
      width: placed.w / ratio + 'px', height: placed.h / ratio + 'px',
    });
    return true;
  }
  // Draws the native picture's rectangle, by default all of it; a worker gets its pixels.
  function draw(area = { x: 0, y: 0, w: native.width, h: native.height }) {
    if (!frame) return;
    const message = { x: area.x, y: area.y, w: area.w, h: area.h };
    if (painter.inWorker) {
      const pixels = new Uint8ClampedArray(4 * area.w * area.h);
      for (let row = 0; row < area.h; ++row) {
        const start = 4 * ((area.y + row) * frame.width + area.x);
        pixels.set(frame.data.subarray(start, start + 4 * area.w), 4 * row * area.w);
      }
      message.pixels = pixels;
    }
    painter.send(message);
  }
  // After each changed picture, given the native picture and the rectangle of it that
  // changed; a picture of a new size is placed anew and drawn whole.
  function show(picture, area, resized) {
    frame = picture;
    if (resized && place()) draw();
    else draw(area);
  }
  const relayout = () => {
    if (place()) draw();
  };
  new ResizeObserver(relayout).observe(box);
  window.addEventListener('resize', relayout);

  // The enlargement as it stands, for tests: a Promise of its ImageData.
  return { show, layout: () => placed, enlargement: painter.read, drawnInWorker: painter.inWorker };
})();
