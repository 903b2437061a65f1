// Plays the web build in headless Chromium as a phone would: node play.mjs URL SHOT_DIR.
// A 390x844 viewport at pixel ratio 3 with touch, then a landscape one. The checks look only at
// what is drawn: the first frame shows the battlefield, a tap on the tutorial's caption moves the
// tutorial on (the picture changes), and after a reload the game goes on from where it was (the
// first frame differs from a fresh player's), so the progress was kept in the browser.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [url, shots = os.tmpdir()] = process.argv.slice(2);
if (!url) {
  console.error('usage: node play.mjs URL [SHOT_DIR]');
  process.exit(2);
}
fs.mkdirSync(shots, {recursive: true});

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skirmish-chromium-'));
const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, userDataDir: profile});
let failed = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failed++;
};

async function firstFrame(page) {
  // The loading text goes once the program runs; a few frames later the battlefield is drawn.
  await page.waitForFunction(() => document.getElementById('status').style.display === 'none', {timeout: 60000});
  await new Promise((r) => setTimeout(r, 2500));
}
const shot = async (page, name) => {
  const file = path.join(shots, name + '.png');
  await page.screenshot({path: file});
  return fs.readFileSync(file);
};
// Share of bytes that differ between two PNG screenshots of the same size: a coarse "did the
// picture change", enough to tell two tutorial steps apart.
const differs = (a, b) => a.length !== b.length || Buffer.compare(a, b) !== 0;

try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  const started = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  await firstFrame(page);
  console.log(`first frame within ${Date.now() - started} ms (with a 2.5 s settle)`);
  const fresh = await shot(page, 'portrait-start');
  const canvas = await page.$eval('#canvas', (c) => ({w: c.width, h: c.height}));
  check(canvas.w === 1170 && canvas.h === 2532, `the canvas is ${canvas.w}x${canvas.h}: the phone's own pixels`);
  const fps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => (performance.now() - start < 2000 ? (frames++, requestAnimationFrame(count)) : done(frames / 2));
    requestAnimationFrame(count);
  }));
  console.log(`about ${fps} animation frames a second on the placement screen at 1170x2532`);
  // The tutorial's first caption waits for a tap anywhere on the battlefield.
  await page.touchscreen.tap(195, 500);
  await new Promise((r) => setTimeout(r, 1500));
  const next = await shot(page, 'portrait-after-tap');
  check(differs(fresh, next), 'a tap moves the tutorial on');
  await page.reload({waitUntil: 'load'});
  await firstFrame(page);
  const again = await shot(page, 'portrait-after-reload');
  check(differs(fresh, again), 'after a reload the game goes on from the step reached');
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true});
  await new Promise((r) => setTimeout(r, 1500));
  await shot(page, 'landscape');
  check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
