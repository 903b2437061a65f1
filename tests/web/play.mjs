// Plays the web build in headless Chromium as a phone's player would, by touches on what is drawn:
//   node play.mjs SITE_DIR|URL SHOT_DIR
// A folder is served on a free port of 127.0.0.1 (scripts/web/serve.mjs) for the run. At 390x844,
// pixel ratio 3, with touch: the first frame; level 1's tutorial tapped through to the win (each
// tap where the tutorial's hand points, found in the screenshot; the speed button touched for a
// quicker battle; the end popup's Next button found by its icon); a reload goes on at level 2
// (read from the level label); the Levels button opens the level map, level 1's node plays level 1
// and a reload still goes on at level 2; a drag pans the field and a pinch zooms it; then a landscape
// viewport, where the game lays itself out again
// and a touch on the speed button still changes it. Every wait polls screenshots until the
// picture expected shows, so a loaded machine only makes it slower. Exit 0 when all held.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {Eyes} from './eyes.mjs';
import {decodePng} from './png.mjs';
import {difference, Screen} from './picture.mjs';
import {launchChromium, serve} from './launch.mjs';

const [target, shots = path.join(os.tmpdir(), 'skirmish-web-shots')] = process.argv.slice(2);
if (!target) {
  console.error('usage: node play.mjs SITE_DIR|URL [SHOT_DIR]');
  process.exit(2);
}
fs.rmSync(shots, {recursive: true, force: true});
fs.mkdirSync(shots, {recursive: true});
console.log(`screenshots in ${shots}`);

const PORTRAIT = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const LANDSCAPE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const since = (t) => `${((Date.now() - t) / 1000).toFixed(1)} s`;

let failed = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failed++;
  return ok;
};

const server = fs.existsSync(target) && fs.statSync(target).isDirectory() ? await serve(target) : null;
const url = server ? server.url : target;
const {browser, close: closeBrowser} = await launchChromium(puppeteer, ['--autoplay-policy=no-user-gesture-required']);

let page;
let viewport = PORTRAIT;
let last = null;  // the latest screenshot, kept for the failure's picture
async function look(name) {
  const bytes = Buffer.from(await page.screenshot({type: 'png', optimizeForSpeed: true}));
  if (name) fs.writeFileSync(path.join(shots, name + '.png'), bytes);
  last = {bytes, screen: new Screen(decodePng(bytes))};
  return last.screen;
}
// Polls screenshots until test(screen) gives something, for at most `seconds`.
async function until(what, seconds, test) {
  const start = Date.now();
  for (;;) {
    const screen = await look();
    const got = await test(screen);
    if (got) return got;
    if (Date.now() - start > seconds * 1000) {
      if (last) fs.writeFileSync(path.join(shots, 'timed-out.png'), last.bytes);
      throw new Error(`${what}: not seen within ${seconds} s (the last screenshot is timed-out.png)`);
    }
    await sleep(150);
  }
}
// The screenshot with a box painted black: to find a second copy of a picture.
function without(screen, box) {
  const png = {...screen.png, rgba: Uint8Array.from(screen.png.rgba)};
  for (let y = Math.max(0, Math.floor(box.y)); y < Math.min(png.height, box.y + box.h); y++)
    png.rgba.fill(0, (y * png.width + Math.max(0, Math.floor(box.x))) * 4, (y * png.width + Math.min(png.width, Math.ceil(box.x + box.w))) * 4);
  return new Screen(png);
}
// A touch at a point of the screenshot (its pixels; the page takes CSS pixels).
async function touch(screen, x, y) {
  const k = screen.w / viewport.width;
  await page.touchscreen.tap(x / k, y / k);
}

try {
  const eyes = await Eyes.open(browser);
  page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => m.type() === 'error' && console.log(`page console: ${m.text()}`));
  await page.emulate({viewport: PORTRAIT, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  let started = Date.now();
  await page.goto(url, {waitUntil: 'load'});

  // The battle screen is up once its speed button is drawn.
  const battleScreen = (screen) => eyes.sprite(screen, 'icon_speed');
  await until('the battle screen', 180, battleScreen);
  console.log(`first frame with the battle screen after ${since(started)}`);
  let screen = await look('portrait-start');
  const canvas = await page.$eval('#canvas', (c) => ({w: c.width, h: c.height}));
  check(canvas.w === 1170 && canvas.h === 2532, `the canvas is ${canvas.w}x${canvas.h}: the phone's own pixels`);
  const fps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => (performance.now() - start < 2000 ? (frames++, requestAnimationFrame(count)) : done(frames / 2));
    requestAnimationFrame(count);
  }));
  console.log(`about ${fps} animation frames a second on the placement screen at 1170x2532`);
  const first = await until('the level label', 30, (s) => eyes.level(s));
  check(first.n === 1, `a fresh player starts at level ${first.n}`);

  // Level 1's tutorial, to the win. Each pass looks once and acts on what it sees, the end popup
  // first, then the hand; a tap where the hand points is not repeated while the hand stays there
  // (the step may take its time), and with nothing to point at the speed button is touched twice.
  started = Date.now();
  let taps = 0, lastTap = null, speedTaps = 0, speedBefore = null, quietSince = Date.now();
  let closed = 0;
  const won = await until('the win of level 1', 420, async (s) => {
    // An advert over the screen (one after the battle) is closed by its cross once that shows.
    // Both adverts pin their cross to the top right; lower down a cross is the speed button's "x".
    const close = eyes.sprite(s, 'icon_close');
    if (close && close.cy < 0.25 * s.h) {
      await touch(s, close.cx, close.cy);
      closed++;
      await sleep(500);
      return null;
    }
    // The end popup: the trophy above Next after a win, the skull after a loss (an advert may
    // show the trophy too, but no Next).
    const next = eyes.sprite(s, 'icon_next');
    if (next && eyes.sprite(s, 'trophy')) return s;
    if (eyes.sprite(s, 'skull') && eyes.sprite(s, 'icon_replay')) {
      throw new Error('level 1 was lost (the end popup shows the skull)');
    }
    const hand = eyes.hand(s);
    if (hand) {
      quietSince = Date.now();
      const moved = !lastTap || Math.hypot(hand.tx - lastTap.x, hand.ty - lastTap.y) > 0.5 * hand.w;
      if (moved || Date.now() - lastTap.at > 8000) {
        fs.writeFileSync(path.join(shots, `tutorial-${String(++taps).padStart(2, '0')}.png`), last.bytes);
        await touch(s, hand.tx, hand.ty);
        lastTap = {x: hand.tx, y: hand.ty, at: Date.now()};
      }
      return null;
    }
    const speed = speedTaps < 2 && eyes.sprite(s, 'icon_speed');
    if (speed) {
      const box = {x: speed.x - speed.w, y: speed.y - speed.h, w: 4 * speed.w, h: 3 * speed.h};
      if (speedBefore && difference(speedBefore.screen, s, box) > 3) {
        speedTaps++, speedBefore = null;  // the button shows the new speed
      } else if (!speedBefore || Date.now() - speedBefore.at > 3000) {
        await touch(s, speed.cx, speed.cy);
        speedBefore = {screen: s, at: Date.now()};
      }
      return null;
    }
    // A caption that waits for a tap anywhere: a touch in the middle, now and then.
    if (!next && Date.now() - quietSince > 12000) {
      await touch(s, s.w / 2, s.h / 2);
      quietSince = Date.now();
    }
    return null;
  });
  fs.writeFileSync(path.join(shots, 'portrait-won.png'), last.bytes);
  console.log(`level 1 won after ${taps} taps where the hand pointed, ${speedTaps} on the speed button and ` +
              `${closed} on an advert's cross, ${since(started)}`);

  // The end popup's Next button, by its icon; then level 2 comes.
  let nextAt = 0;
  const level2 = await until('level 2 after Next', 120, async (s) => {
    const next = eyes.sprite(s, 'icon_next');
    if (next && Date.now() - nextAt > 4000) {
      await touch(s, next.cx, next.cy);
      nextAt = Date.now();
      return null;
    }
    const shown = !next && eyes.level(s);
    return shown && shown.n === 2 ? shown : null;
  });
  await look('portrait-level2');
  check(level2.n === 2, 'Next on the won popup goes on to level 2');

  await page.reload({waitUntil: 'load'});
  await until('the battle screen after the reload', 180, battleScreen);
  const reloaded = await until('the level label after the reload', 30, (s) => eyes.level(s));
  await look('portrait-reloaded');
  check(reloaded.n === 2, `after a reload the game goes on at level ${reloaded.n}`);

  // The level map: the Levels button opens it, level 1's node plays level 1 again, and a reload
  // finds the game still on level 2 (playing an earlier level never lowers the level reached).
  let mapAt = 0;
  const node1 = await until('the level map after a touch on Levels', 60, async (s) => {
    if (eyes.sprite(s, 'icon_prev')) {  // the map's page buttons
      // Level 2 reached: 1 and 2 open, the rest of the page locked. The top row's two padlocks
      // (levels 3 and 4) give the row and the nodes' spacing; level 1 stands two steps left.
      const locks = [];
      for (let r, rest = s; locks.length < 12 && (r = eyes.sprite(rest, 'icon_lock')); rest = without(rest, r))
        locks.push(r);
      const top = Math.min(...locks.map((l) => l.cy));
      const row = locks.filter((l) => l.cy - top < l.h / 2).sort((a, b) => a.cx - b.cx);
      if (row.length < 2) return null;
      return {cx: row[0].cx - 2 * (row[1].cx - row[0].cx), cy: row[0].cy - row[0].h};
    }
    if (Date.now() - mapAt < 3000) return null;
    // The button shows once the tutorial's last caption ("Tap to continue") is tapped away.
    const button = eyes.sprite(s, 'icon_map');
    await touch(s, button ? button.cx : s.w / 2, button ? button.cy : s.h / 2);
    mapAt = Date.now();
    return null;
  });
  await look('portrait-level-map');
  let nodeAt = 0;
  const level1 = await until('level 1 after a touch on its node', 90, async (s) => {
    const shown = eyes.level(s);
    if (shown && shown.n === 1) return shown;
    if (eyes.sprite(s, 'icon_prev') && Date.now() - nodeAt > 3000) await touch(s, node1.cx, node1.cy), (nodeAt = Date.now());
    return null;
  });
  check(level1.n === 1, 'a touch on level 1 on the map plays level 1');
  await page.reload({waitUntil: 'load'});
  await until('the battle screen after the second reload', 180, battleScreen);
  const kept = await until('the level label after the second reload', 30, (s) => eyes.level(s));
  check(kept.n === 2, `after playing level 1 from the map a reload still goes on at level ${kept.n}`);

  // Drag to pan and pinch to zoom on the battlefield, with one finger and then two: each moves
  // the picture of the field well beyond what it changes by itself meanwhile.
  const cdp = await page.createCDPSession();
  const fingers = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(([x, y], id) => ({x, y, id}))});
  async function gesture(from, to) {  // one [x, y] in CSS pixels a finger, from and to
    await fingers('touchStart', from);
    for (let i = 1; i <= 12; i++) {
      await fingers('touchMove', from.map(([x, y], k) => [x + ((to[k][0] - x) * i) / 12, y + ((to[k][1] - y) * i) / 12]));
      await sleep(20);
    }
    await fingers('touchEnd', []);
    await sleep(600);
  }
  const fieldBox = (s) => ({x: 0, y: 0.3 * s.h, w: s.w, h: 0.35 * s.h});
  // How much the field's picture changes by a gesture, and by itself just before it.
  async function moves(name, from, to) {
    const a = await look();
    await sleep(600);
    const b = await look();
    await gesture(from, to);
    const c = await look(name);
    return {moved: difference(b, c, fieldBox(c)), noise: difference(a, b, fieldBox(b))};
  }
  const said = ({moved, noise}) => `picture moved ${moved.toFixed(1)}, by itself ${noise.toFixed(1)}`;
  const cx = PORTRAIT.width / 2, cy = 0.45 * PORTRAIT.height;
  await sleep(2000);  // the advert banner comes in a moment after the level
  const pan = await moves('portrait-panned', [[cx, cy]], [[cx + 80, cy + 60]]);
  check(pan.moved > Math.max(6, 3 * pan.noise), `a drag pans the field (${said(pan)})`);
  const pinch = await moves('portrait-pinched', [[cx - 30, cy], [cx + 30, cy]], [[cx - 120, cy], [cx + 120, cy]]);
  check(pinch.moved > Math.max(6, 3 * pinch.noise), `a pinch zooms the field (${said(pinch)})`);

  // Landscape: the game lays itself out again for the wider page, and still takes a touch.
  viewport = LANDSCAPE;
  await page.setViewport(LANDSCAPE);
  screen = await until('the landscape layout', 60, (s) => s.w > s.h && battleScreen(s) && eyes.level(s) ? s : null);
  fs.writeFileSync(path.join(shots, 'landscape.png'), last.bytes);
  check(eyes.level(screen).n === 2, 'in landscape the level label still shows level 2');
  const speed = battleScreen(screen);
  const box = {x: speed.x - speed.w, y: speed.y - speed.h, w: 4 * speed.w, h: 3 * speed.h};
  let tapped = 0;
  await until('the speed button changed by a touch in landscape', 30, async (s) => {
    if (difference(screen, s, box) > 3) return true;
    if (Date.now() - tapped > 3000) await touch(s, speed.cx, speed.cy), (tapped = Date.now());
    return false;
  });
  await look('landscape-after-touch');
  check(true, 'in landscape a touch on the speed button changes it');
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
} catch (e) {
  check(false, e.message);
} finally {
  await closeBrowser();
  server?.close();
}
console.log(failed ? `${failed} check(s) failed` : 'all checks held');
process.exit(failed ? 1 : 0);
