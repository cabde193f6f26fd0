// The picture as the desktop's window shows it: in the old monitor's 4:3 box, as large as
// fits, letterboxed on black; the native picture enlarged by whole numbers, nearest
// neighbour, to at least the box, and that smoothly to the box. The enlargement is the view
// canvas's backing store, where each changed picture redraws the rectangle that changed;
// the browser scales it to its CSS size, which is the box in device pixels. The native canvas
// (#screen), drawn with it, keeps its place in the same box, unseen, for the page's taps.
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

  // Paints the native picture and its enlargement, wherever it runs: told the sizes first,
  // then each rectangle of the picture that changed, with its pixels. Self-contained, as it
  // may run in a worker.
  function enlarger(picture, view) {
    const context = view.getContext('2d', { alpha: false });
    const pictureContext = picture.getContext('2d', { alpha: false });
    let kx = 1;
    let ky = 1;
    return (message) => {
      if (message.size) {
        kx = message.size.kx;
        ky = message.size.ky;
        picture.width = message.size.width;
        picture.height = message.size.height;
        view.width = kx * message.size.width;
        view.height = ky * message.size.height;
        return null;
      }
      if (message.read) return context.getImageData(0, 0, view.width, view.height);
      const at = message;
      pictureContext.putImageData(new ImageData(at.pixels, at.w, at.h), at.x, at.y);
      context.imageSmoothingEnabled = false;
      context.drawImage(picture, at.x, at.y, at.w, at.h, at.x * kx, at.y * ky, at.w * kx, at.h * ky);
      return null;
    };
  }
  function runInWorker() {
    // A worker's drawing reaches the display at its next animation frame: a read answered
    // then comes after what it reads is on its way to the screen.
    const replyAtNextFrame = (reply) =>
      typeof self.requestAnimationFrame === 'function' ? self.requestAnimationFrame(reply) : reply();
    let paint = null;
    self.onmessage = ({ data }) => {
      if (data.view) paint = enlarger(data.picture, data.view);
      else if (data.read) replyAtNextFrame(() => self.postMessage(paint(data)));
      else paint(data);
    };
    self.postMessage('running');
  }

  const box = document.getElementById('screen-box');
  const native = document.getElementById('screen');
  const view = document.getElementById('view');

  function localPaint() {
    const paint = enlarger(native, view);
    return { send: paint, read: () => Promise.resolve(paint({ read: true })), inWorker: false };
  }
  function workerPainter(worker) {
    const offscreen = [native.transferControlToOffscreen(), view.transferControlToOffscreen()];
    worker.postMessage({ picture: offscreen[0], view: offscreen[1] }, offscreen);
    const reads = [];
    worker.onmessage = ({ data }) => reads.shift()(data);
    worker.onerror = (event) => warn('the picture cannot be drawn: ' + event.message);
    return {
      send: (message) => worker.postMessage(message, message.pixels ? [message.pixels.buffer] : []),
      read: () => new Promise((resolve) => {
        reads.push(resolve);
        worker.postMessage({ read: true });
      }),
      inWorker: true,
    };
  }
  function warn(text) {
    console.warn('VORKADEL: ' + text);
    VorkadelLog.note({ ev: 'warning', text: 'VORKADEL: ' + text });
  }
  // Where the browser lets a worker draw into the canvases, it does: then the game's thread
  // neither paints nor commits them to the display. The canvases go to the worker only once
  // it has said that it runs, as a host's policy may refuse a worker of the page's own making;
  // refused, or silent for long, it is done without, and the page draws them itself. Calls
  // decided(painter) once.
  const WORKER_ANSWER_MS = 3000;
  function startPainter(decided) {
    if (typeof HTMLCanvasElement.prototype.transferControlToOffscreen !== 'function' ||
        typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function' ||
        !new OffscreenCanvas(1, 1).getContext('2d')) {
      return decided(localPaint());
    }
    let worker = null;
    let timer = null;
    const drawHere = (why) => {
      clearTimeout(timer);
      if (worker) worker.terminate();
      warn('the picture is drawn on the page\'s own thread, as the drawing worker ' + why);
      decided(localPaint());
    };
    try {
      const source = enlarger.toString() + '\n(' + runInWorker.toString() + ')();\n';
      worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    } catch (error) {
      return drawHere('cannot start (' + error.message + ')');
    }
    timer = setTimeout(() => drawHere('did not answer'), WORKER_ANSWER_MS);
    worker.onerror = (event) => {
      event.preventDefault();
      drawHere('cannot start (' + (event.message || 'refused by the page\'s host') + ')');
    };
    worker.onmessage = ({ data }) => {
      if (data !== 'running') return;
      clearTimeout(timer);
      decided(workerPainter(worker));
    };
  }
  // Until the painter is known, pictures are only kept; then the latest is drawn whole.
  const waitingForPainter = [];
  let painter = {
    send: () => {},
    read: () => new Promise((resolve) => waitingForPainter.push(resolve)).then(() => painter.read()),
    inWorker: false,
  };
  let placed = null;
  let placedFor = '';
  let frame = null;

  function place() {
    if (!frame) return false;
    const ratio = window.devicePixelRatio || 1;
    const area = box.getBoundingClientRect();
    const room = { w: Math.round(area.width * ratio), h: Math.round(area.height * ratio) };
    const key = [frame.width, frame.height, room.w, room.h, ratio].join(' ');
    if (key === placedFor) return false;
    placedFor = key;
    placed = layout({ w: frame.width, h: frame.height }, room);
    painter.send({ size: { width: frame.width, height: frame.height, kx: placed.kx, ky: placed.ky } });
    Object.assign(view.style, {
      left: placed.x / ratio + 'px', top: placed.y / ratio + 'px',
      width: placed.w / ratio + 'px', height: placed.h / ratio + 'px',
    });
    return true;
  }
  // Draws the native picture's rectangle, by default all of it.
  function draw(area = { x: 0, y: 0, w: frame.width, h: frame.height }) {
    const pixels = new Uint8ClampedArray(4 * area.w * area.h);
    for (let row = 0; row < area.h; ++row) {
      const start = 4 * ((area.y + row) * frame.width + area.x);
      pixels.set(frame.data.subarray(start, start + 4 * area.w), 4 * row * area.w);
    }
    painter.send({ x: area.x, y: area.y, w: area.w, h: area.h, pixels });
  }
  // After each changed picture, given the native picture and the rectangle of it that
  // changed; a picture of a new size is placed anew and drawn whole.
  function show(picture, area, resized) {
    frame = picture;
    if (resized) placedFor = '';
    if (place()) draw();
    else draw(area);
  }
  const relayout = () => {
    if (place()) draw();
  };
  new ResizeObserver(relayout).observe(box);
  window.addEventListener('resize', relayout);
  startPainter((chosen) => {
    painter = chosen;
    placedFor = '';
    relayout();
    for (const resolve of waitingForPainter.splice(0)) resolve();
  });

  // The enlargement as it stands, for tests: a Promise of its ImageData, once on its way to
  // the screen.
  return {
    show, layout: () => placed, enlargement: () => painter.read(),
    get drawnInWorker() { return painter.inWorker; },
  };
})();
