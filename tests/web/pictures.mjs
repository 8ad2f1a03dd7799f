// pictures.mjs — PNG reading (node's zlib; 8-bit RGB and RGBA, as the engine writes
// them) and the share of pixels where two pictures differ.
import zlib from 'node:zlib';

export function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('only RGB and RGBA PNGs');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[out + x - channels] : 0;
      const b = y > 0 ? pixels[out - stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[out - stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[out + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// The share (0..1) of pixels whose colour differs by more than `tolerance` in a channel.
export function differingShare(one, other, tolerance = 8) {
  if (one.width !== other.width || one.height !== other.height)
    throw new Error(`sizes differ: ${one.width}x${one.height} and ${other.width}x${other.height}`);
  let differing = 0;
  const count = one.width * one.height;
  for (let i = 0; i < count; ++i) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(one.pixels[i * one.channels + c] - other.pixels[i * other.channels + c]) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return differing / count;
}

// How many distinct colours a picture has (a blank frame has one).
export function colourCount(picture, limit = 64) {
  const seen = new Set();
  for (let i = 0; i < picture.width * picture.height && seen.size < limit; i += 97)
    seen.add(picture.pixels.readUIntBE(i * picture.channels, 3));
  return seen.size;
}
