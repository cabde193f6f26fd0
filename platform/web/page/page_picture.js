// The native picture as the desktop's screenshot writes it: an 8-bit grey PNG of the screen's
// pixels (lit 255, dark 0) with the old monitor's 4:3 shape in its pHYs chunk, so that a
// viewer shows it as it looked.
'use strict';

var VorkadelPicture = (() => {
  const LIT = 255;

  const CRC_TABLE = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }
  function chunk(type, body) {
    const out = new Uint8Array(12 + body.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, body.length);
    for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(body, 8);
    view.setUint32(8 + body.length, crc32(out.subarray(4, 8 + body.length)));
    return out;
  }
  function fields(sizes, values) {
    const out = new Uint8Array(sizes.reduce((a, b) => a + b, 0));
    const view = new DataView(out.buffer);
    let at = 0;
    sizes.forEach((size, i) => {
      if (size === 4) view.setUint32(at, values[i]);
      else view.setUint8(at, values[i]);
      at += size;
    });
    return out;
  }
  async function deflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // Each row a filter byte (none) and the grey values; any colour but black is lit.
  function scanlines(width, height) {
    const image = VorkadelScreen.image();
    const rgba = image ? image.data : new Uint8ClampedArray(4 * width * height);
    const rows = new Uint8Array((width + 1) * height);
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = 4 * (y * width + x);
        rows[y * (width + 1) + 1 + x] = rgba[i] | rgba[i + 1] | rgba[i + 2] ? LIT : 0;
      }
    }
    return rows;
  }
  // A Promise of the PNG's bytes.
  async function png() {
    await VorkadelFacts.known;
    const size = VorkadelScreen.size();
    const width = size.width;
    const height = size.height;
    // The monitor's shape, as the program says for a picture of this size.
    const aspect = VorkadelFacts.pictureAspects.find((a) => a.width === width && a.height === height);
    const parts = [
      new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]),
      chunk('IHDR', fields([4, 4, 1, 1, 1, 1, 1], [width, height, 8, 0, 0, 0, 0])),
      chunk('pHYs', fields([4, 4, 1], [aspect.xPerMetre, aspect.yPerMetre, 1])),
      chunk('IDAT', await deflate(scanlines(width, height))),
      chunk('IEND', new Uint8Array(0)),
    ];
    return new Uint8Array(await new Blob(parts).arrayBuffer());
  }

  return { png };
})();
