// What the browser test recognises on the game's screen, each by its picture: the tutorial's
// pointing hand (and the tip it points with), the interface's sprites from assets/UI/Sprites
// (the speed button's icon, the end popup's trophy, skull and buttons' icons) and the level
// label's number. Sizes are searched, not assumed, so a layout that moves or scales its
// widgets is still read; once a picture is found, its size is tried first the next time.
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {find, findNear, spriteTemplate, tipOf} from './picture.mjs';
import {textTemplates} from './text.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SPRITES = path.join(root, 'assets/UI/Sprites');
const SEEN = 0.82;  // a score at least this is the picture itself (others stay below 0.72)

export class Eyes {
  static async open(browser) {
    const eyes = new Eyes();
    const digits = Array.from({length: 9}, (_, i) => `${i + 1}`);
    [eyes.levelWord, eyes.levelSpace, ...eyes.digits] = await textTemplates(browser, ['Level', 'Level ', ...digits]);
    return eyes;
  }
  constructor() {
    this.sprites = new Map();
    this.sizes = new Map();
  }
  template(name) {
    if (!this.sprites.has(name)) this.sprites.set(name, spriteTemplate(path.join(SPRITES, name + '.png')));
    return this.sprites.get(name);
  }
  // The sprite where it is drawn, or null: {x, y, w, h, score, cx, cy} in screen pixels.
  sprite(screen, name, {partial = false} = {}) {
    const t = this.template(name);
    const last = this.sizes.get(name);
    let r = last ? find(screen, t, {minPx: last / 1.15, maxPx: last * 1.15, partial}) : null;
    if (!r || r.score < SEEN) r = find(screen, t, {partial});
    if (r.score < SEEN) return null;
    this.sizes.set(name, r.w);
    return {...r, cx: r.x + r.w / 2, cy: r.y + r.h / 2};
  }
  // The pointing hand and the point its finger touches.
  hand(screen) {
    const r = this.sprite(screen, 'hand', {partial: true});
    if (!r) return null;
    const {fx, fy} = tipOf(this.template('hand'));
    return {...r, tx: r.x + fx * r.w, ty: r.y + fy * r.h};
  }
  // The number the level label shows ("Level N", N 1 to 9), or null when no label is seen:
  // {n, score, next} with next the best score of another number.
  level(screen) {
    const word = find(screen, this.levelWord, {minPx: 0.06 * Math.min(screen.w, screen.h), maxPx: 0.6 * Math.min(screen.w, screen.h)});
    if (word.score < 0.6) return null;
    // The number stands one space after the word, its top about where the word's capitals start.
    const k = word.w / this.levelWord.w;
    const x = word.x + k * this.levelSpace.advance;
    const scores = this.digits.map((t) => {
      const y = word.y + k * (this.levelWord.ascent - t.ascent);
      return findNear(screen, t, {x, y, w: t.w * k}, 0.25 * word.h).score;
    });
    const n = scores.indexOf(Math.max(...scores));
    const next = Math.max(...scores.filter((_, i) => i !== n));
    return {n: n + 1, score: scores[n], next, word: word.score};
  }
}
