// Finding a picture in a screenshot, at a size not known beforehand: the browser test's eyes.
// Everything works on grey levels (luma). A template is a sprite from assets/ (its transparent
// pixels left out) or a rendered text; a screenshot is searched at every size in a range, first
// on a coarse copy (box-filtered by a power of two, the template about 8 pixels wide) and then,
// around the best places found there, on a finer one. The score is the normalised correlation
// of the template's pixels with the screenshot's (1 is the same picture up to brightness and
// contrast, so a sprite dimmed under an overlay still scores high).
import fs from 'node:fs';
import {decodePng} from './png.mjs';

const OPAQUE = 0.75;  // template pixels at least this opaque take part
// The coarse level keeps the template at least this big (pixels, its shorter side's pixels);
// the fine one so much more.
const COARSE = {area: 64, side: 5};
const FINE = {area: 700, side: 16};
const KEEP = 12;      // coarse places refined

// A grey picture: {w, h, v} with v a Float32Array of luma (0..255).
export function greyOf({width, height, rgba}) {
  const v = new Float32Array(width * height);
  for (let i = 0; i < v.length; i++) v[i] = 0.299 * rgba[i * 4] + 0.587 * rgba[i * 4 + 1] + 0.114 * rgba[i * 4 + 2];
  return {w: width, h: height, v};
}

function halve(img) {
  const w = img.w >> 1, h = img.h >> 1, v = new Float32Array(w * h);
  for (let y = 0; y < h; y++) {
    const a = 2 * y * img.w, b = a + img.w;
    for (let x = 0; x < w; x++) {
      v[y * w + x] = 0.25 * (img.v[a + 2 * x] + img.v[a + 2 * x + 1] + img.v[b + 2 * x] + img.v[b + 2 * x + 1]);
    }
  }
  return {w, h, v};
}

// A screenshot with its coarser copies, made when first asked for.
export class Screen {
  constructor(png) {
    this.png = png;
    this.levels = new Map([[1, greyOf(png)]]);
  }
  get w() { return this.png.width; }
  get h() { return this.png.height; }
  level(n) {
    if (!this.levels.has(n)) this.levels.set(n, halve(this.level(n / 2)));
    return this.levels.get(n);
  }
  static fromFile(file) { return new Screen(decodePng(fs.readFileSync(file))); }
}

// A template: grey values and coverage (0..1) at the source's resolution.
export function templateOf(png) {
  const g = greyOf(png);
  const a = new Float32Array(g.v.length);
  for (let i = 0; i < a.length; i++) a[i] = png.rgba[i * 4 + 3] / 255;
  return {w: g.w, h: g.h, v: g.v, a, cache: new Map()};
}
export const spriteTemplate = (file) => templateOf(decodePng(fs.readFileSync(file)));

// The template at tw pixels wide, as the pixels that take part: offsets and values.
function sampled(t, tw) {
  const key = tw;
  if (t.cache.has(key)) return t.cache.get(key);
  const th = Math.max(1, Math.round((tw * t.h) / t.w));
  const k = Math.min(8, Math.max(1, Math.ceil(t.w / tw)));
  const xs = [], ys = [], vs = [];
  for (let y = 0; y < th; y++) {
    for (let x = 0; x < tw; x++) {
      let sv = 0, sa = 0;
      for (let j = 0; j < k; j++) {
        for (let i = 0; i < k; i++) {
          const sx = Math.min(t.w - 1, Math.floor(((x + (i + 0.5) / k) * t.w) / tw));
          const sy = Math.min(t.h - 1, Math.floor(((y + (j + 0.5) / k) * t.h) / th));
          const al = t.a[sy * t.w + sx];
          sv += t.v[sy * t.w + sx] * al;
          sa += al;
        }
      }
      if (sa / (k * k) >= OPAQUE) xs.push(x), ys.push(y), vs.push(sv / sa);
    }
  }
  const n = vs.length;
  let sT = 0, sTT = 0;
  for (const v of vs) sT += v, sTT += v * v;
  const s = {tw, th, n, xs: Int32Array.from(xs), ys: Int32Array.from(ys), vs: Float32Array.from(vs), sT, sTT,
             varT: sTT - (sT * sT) / n, off: null, offW: 0};
  t.cache.set(key, s);
  return s;
}

// Correlation of template s with img at (x0, y0); pixels off the picture are left out, and a
// place with less than 70% of the template on the picture scores nothing.
function scoreAt(img, s, x0, y0) {
  const inside = x0 >= 0 && y0 >= 0 && x0 + s.tw <= img.w && y0 + s.th <= img.h;
  let sI = 0, sII = 0, sIT = 0, n = s.n, sT = s.sT, sTT = s.sTT;
  if (inside) {
    if (s.offW !== img.w) {
      s.off = new Int32Array(s.n);
      for (let i = 0; i < s.n; i++) s.off[i] = s.ys[i] * img.w + s.xs[i];
      s.offW = img.w;
    }
    const base = y0 * img.w + x0, v = img.v, off = s.off, vs = s.vs;
    for (let i = 0; i < n; i++) {
      const p = v[base + off[i]];
      sI += p;
      sII += p * p;
      sIT += p * vs[i];
    }
  } else {
    n = 0, sT = 0, sTT = 0;
    for (let i = 0; i < s.n; i++) {
      const x = x0 + s.xs[i], y = y0 + s.ys[i];
      if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
      const p = img.v[y * img.w + x], t = s.vs[i];
      n++, sI += p, sII += p * p, sIT += p * t, sT += t, sTT += t * t;
    }
    if (n < 0.7 * s.n) return 0;
  }
  const varI = sII - (sI * sI) / n, varT = sTT - (sT * sT) / n;
  if (varI < 4 * n || varT <= 0) return 0;  // a flat patch says nothing
  return (sIT - (sI * sT) / n) / Math.sqrt(varI * varT);
}

// The coarsest level (1, 2, 4 ... 32) at which a template of w x h screen pixels is still as big
// as `want` asks.
const levelFor = (w, h, want) => {
  let l = 1;
  while (l < 32 && (w * h) / (4 * l * l) >= want.area && Math.min(w, h) / (2 * l) >= want.side) l *= 2;
  return l;
};

// The best place of template t in screen, drawn between minPx and maxPx wide (screen pixels):
// {x, y, w, h, score} in screen pixels, x and y its top left. `partial` lets it stand partly
// off the screen's edges.
export function find(screen, t, {minPx, maxPx, ratio = 1.1, partial = false} = {}) {
  minPx ??= 0.03 * Math.min(screen.w, screen.h);
  maxPx ??= 0.4 * Math.min(screen.w, screen.h);
  const aspect = t.h / t.w;
  const found = [];
  for (let px = minPx; px <= maxPx * 1.0001; px *= ratio) {
    const l = levelFor(px, px * aspect, COARSE), img = screen.level(l);
    const s = sampled(t, Math.max(1, Math.round(px / l)));
    const slack = partial ? Math.floor(0.3 * s.tw) : 0, slackY = partial ? Math.floor(0.3 * s.th) : 0;
    const best = [];
    for (let y = -slackY; y + s.th <= img.h + slackY; y++) {
      for (let x = -slack; x + s.tw <= img.w + slack; x++) {
        const sc = scoreAt(img, s, x, y);
        if (best.length < KEEP || sc > best[best.length - 1].score) {
          // One place per neighbourhood: a better score nearby replaces it.
          const near = best.findIndex((b) => Math.abs(b.x - x) < s.tw / 2 && Math.abs(b.y - y) < s.th / 2);
          if (near >= 0) {
            if (best[near].score >= sc) continue;
            best.splice(near, 1);
          }
          best.push({x, y, score: sc});
          best.sort((a, b) => b.score - a.score);
          if (best.length > KEEP) best.pop();
        }
      }
    }
    for (const b of best) found.push({px, l, x: b.x * l, y: b.y * l, score: b.score});
  }
  found.sort((a, b) => b.score - a.score);
  let best = {x: 0, y: 0, w: 0, h: 0, score: 0};
  // Four times as many places are refined as each size keeps: at the coarse level a small
  // picture's true place can score below a dozen bigger, wrong ones.
  for (const c of found.slice(0, 4 * KEEP)) {
    for (const px of [c.px / 1.05, c.px, c.px * 1.05]) {
      const l = levelFor(px, px * aspect, FINE), img = screen.level(l);
      const s = sampled(t, Math.round(px / l));
      const cx = Math.round(c.x / l), cy = Math.round(c.y / l), r = Math.ceil(c.l / l) + 1;
      for (let y = cy - r; y <= cy + r; y++) {
        for (let x = cx - r; x <= cx + r; x++) {
          if (!partial && (x < 0 || y < 0 || x + s.tw > img.w || y + s.th > img.h)) continue;
          const sc = scoreAt(img, s, x, y);
          if (sc > best.score) best = {x: x * l, y: y * l, w: s.tw * l, h: s.th * l, score: sc};
        }
      }
    }
  }
  return best;
}

// The template's point that lies furthest toward its top left: a pointing finger's tip.
export function tipOf(t) {
  let bx = 0, by = 0, bd = Infinity;
  for (let y = 0; y < t.h; y++) {
    for (let x = 0; x < t.w; x++) {
      if (t.a[y * t.w + x] >= OPAQUE && x + y < bd) bd = x + y, bx = x, by = y;
    }
  }
  return {fx: bx / t.w, fy: by / t.h};
}

// How much two screenshots of the same size differ in a box (mean absolute grey difference).
export function difference(a, b, box = {x: 0, y: 0, w: a.w, h: a.h}) {
  const ga = a.level(4), gb = b.level(4);
  const x0 = Math.max(0, Math.floor(box.x / 4)), y0 = Math.max(0, Math.floor(box.y / 4));
  const x1 = Math.min(ga.w, Math.ceil((box.x + box.w) / 4)), y1 = Math.min(ga.h, Math.ceil((box.y + box.h) / 4));
  let sum = 0, n = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) sum += Math.abs(ga.v[y * ga.w + x] - gb.v[y * gb.w + x]), n++;
  }
  return n ? sum / n : 0;
}

// The best place of t drawn w screen pixels wide, its top left within r pixels of (x, y).
export function findNear(screen, t, {x, y, w}, r) {
  const l = levelFor(w, (w * t.h) / t.w, FINE), img = screen.level(l);
  const s = sampled(t, Math.round(w / l));
  let best = {x: 0, y: 0, w: 0, h: 0, score: 0};
  const rr = Math.ceil(r / l);
  for (let yy = Math.round(y / l) - rr; yy <= Math.round(y / l) + rr; yy++) {
    for (let xx = Math.round(x / l) - rr; xx <= Math.round(x / l) + rr; xx++) {
      const sc = scoreAt(img, s, xx, yy);
      if (sc > best.score) best = {x: xx * l, y: yy * l, w: s.tw * l, h: s.th * l, score: sc};
    }
  }
  return best;
}
