// What a phone player expects of the page, in headless Chromium at 390x844, pixel ratio 3, with
// touch and the browser's default autoplay policy: node page.mjs URL [SHOT_DIR].
//   sound        Web Audio waits, suspended, for the first touch and runs after it; a button's tap
//                plays the click (read from SDL's output); without Web Audio the game
//                plays on, silent.
//   back         from the first touch the page keeps a history entry of its own; the browser's
//                Back reaches the game as the Escape key does (a press and a release that SDL
//                handles alike) and does not leave; a second Back in a row leaves.
//   full screen  the settings' switch enters it with one tap; the browser leaving it by itself
//                turns the switch off, with the game laid out at the page's size again.
//   storage      refused storage (a full quota, storage blocked) is said once on screen, at the
//                start, and the game plays on.
// ONLY=<part> runs one of them. The game is played by touches only. The page is read through DevTools without a user gesture:
// puppeteer's own evaluate counts as one, which alone would start the audio and allow history
// entries and full screen.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {launchChromium} from './launch.mjs';

const [url, shots = os.tmpdir()] = process.argv.slice(2);
if (!url) {
  console.error('usage: node page.mjs URL [SHOT_DIR]');
  process.exit(2);
}
fs.mkdirSync(shots, {recursive: true});

// No --autoplay-policy: the default is what is tested.
const {browser, close: closeBrowser} = await launchChromium(puppeteer);
let failed = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failed++;
};
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// Where things are drawn on the 390x844 page (CSS pixels).
const at = {
  battlefield: [195, 500],  // the first caption moves on at a tap here
  swordsman: [167, 796],    // the first unit icon, which the tutorial asks for next
  gear: [352, 604],         // the settings
  fullScreen: [281, 379],   // the settings' full-screen switch
  settingsText: [80, 379],  // its words, which take a tap and do nothing
  // The note that progress cannot be saved, below the first caption: a band across its middle.
  note: {x: 60, y: 170, w: 270, h: 14},
  // The switch's label.
  switchLabel: {x: 240, y: 369, w: 82, h: 20},
};

// A page of its own (storage, history) with `setup` run before the page's scripts.
async function open(setup, arg) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.logs = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => page.logs.push(m.text()));
  if (setup) await page.evaluateOnNewDocument(setup, arg);
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  page.cdp = await page.createCDPSession();
  await page.goto(url, {waitUntil: 'load'});
  for (let i = 0; i < 600 && !(await peek(page, "document.getElementById('status').style.display === 'none'")); i++)
    await wait(100);
  await wait(2500);  // a few frames: the battlefield is drawn
  return page;
}
const close = (page) => page.browserContext().close();

// Reads the page without a user gesture.
async function peek(page, expression) {
  const r = await page.cdp.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true, userGesture: false});
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
  return r.result.value;
}
const tap = async (page, [x, y], settle = 800) => {
  await page.touchscreen.tap(x, y);
  await wait(settle);
};
const shot = async (page, name) => {
  const file = path.join(shots, name + '.png');
  await page.screenshot({path: file});
  return fs.readFileSync(file);
};
// The canvas's pixels in a box of CSS pixels (the software renderer draws with a 2D context).
const pixels = (page, box) => peek(page, `(() => {
  const c = document.getElementById('canvas'), r = devicePixelRatio;
  const d = c.getContext('2d').getImageData(${box.x} * r, ${box.y} * r, ${box.w} * r, ${box.h} * r).data;
  let dark = 0, pink = 0, sum = 0;
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] + d[i + 1] + d[i + 2] < 240) dark++;
    if (d[i] > 220 && d[i] - d[i + 2] > 25 && d[i + 1] > 180) pink++;  // the note's letters
    sum = (sum * 31 + d[i] * 7 + d[i + 1] * 3 + d[i + 2]) % 1000000007;
  }
  return {dark: dark / (d.length / 4), pink: pink / (d.length / 4), sum};
})()`);
// The browser's Back (and Forward): its own history navigation, not the page's script.
async function browserBack(page) {
  const {currentIndex, entries} = await page.cdp.send('Page.getNavigationHistory');
  await page.cdp.send('Page.navigateToHistoryEntry', {entryId: entries[currentIndex - 1].id});
  await wait(500);
}

async function sound() {
  // Each context the page makes is kept, and the loudest sample SDL has played.
  const page = await open(() => {
    const audio = (window.__audio = {contexts: [], peak: 0});
    const Real = window.AudioContext;
    if (!Real) return;
    window.AudioContext = function (...a) {
      const c = new Real(...a);
      audio.contexts.push(c);
      return c;
    };
    window.AudioContext.prototype = Real.prototype;
    // What SDL's mixer hands the browser, read as it is handed over: a busy page may drop some
    // of it on the way out, which is not what is tested here.
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (to, ...rest) {
      if (this instanceof ScriptProcessorNode && to instanceof AudioDestinationNode && this.onaudioprocess) {
        const fill = this.onaudioprocess;
        this.onaudioprocess = (e) => {
          fill.call(this, e);
          for (let ch = 0; ch < e.outputBuffer.numberOfChannels; ch++)
            for (const v of e.outputBuffer.getChannelData(ch)) audio.peak = Math.max(audio.peak, Math.abs(v));
        };
      }
      return connect.call(this, to, ...rest);
    };
  });
  const state = () => peek(page, 'JSON.stringify({active: navigator.userActivation.hasBeenActive, ' +
                                 'contexts: __audio.contexts.map((c) => ({state: c.state, time: c.currentTime}))})')
                          .then(JSON.parse);
  const before = await state();
  check(before.contexts.length === 1 && !before.active && before.contexts[0].state === 'suspended',
        `before the first touch the page's AudioContext waits: ${JSON.stringify(before)}`);
  await tap(page, at.battlefield, 1000);
  const after = await state();
  await wait(500);
  const later = await state();
  check(after.contexts[0]?.state === 'running' && later.contexts[0].time > after.contexts[0].time,
        `after it the context runs (${after.contexts[0]?.state}, ${after.contexts[0]?.time.toFixed(2)} s, ` +
        `then ${later.contexts[0]?.time.toFixed(2)} s)`);
  await peek(page, '__audio.peak = 0');
  await wait(800);
  const quiet = await peek(page, '__audio.peak');
  await tap(page, at.swordsman, 1000);
  const click = await peek(page, '__audio.peak');
  check(quiet < 0.001 && click > 0.1, `a button's tap plays the click (peak ${quiet.toFixed(4)} before, ${click.toFixed(3)} after)`);
  check(page.errors.length === 0, `no page errors: ${page.errors.join('; ')}`);
  await close(page);

  // A browser that gives no Web Audio: the game plays on without sound.
  const silent = await open(() => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  const start = await shot(silent, 'no-audio-start');
  await tap(silent, at.battlefield, 1500);
  const next = await shot(silent, 'no-audio-after-tap');
  check(Buffer.compare(start, next) !== 0 && silent.errors.length === 0,
        `without Web Audio a tap still moves the tutorial on (${silent.errors.join('; ') || 'no page errors'})`);
  await close(silent);
}

async function back() {
  const page = await open();
  const entries = () => peek(page, 'JSON.stringify({length: history.length, state: history.state})').then(JSON.parse);
  const fresh = await entries();
  check(fresh.state === null, 'no history entry of the page\'s own before a touch (Chrome would skip one)');
  await tap(page, at.battlefield);
  const armed = await entries();
  check(armed.length === fresh.length + 1 && armed.state?.skirmish === 'back',
        `the first touch adds one: ${JSON.stringify(fresh)} then ${JSON.stringify(armed)}`);
  // What reaches the window, where SDL listens, after SDL's own handlers have run.
  await peek(page, `window.__keys = [];
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, (e) => __keys.push([e.type, e.code, e.keyCode, e.defaultPrevented].join(' ')));`);
  const keys = () => peek(page, 'JSON.stringify(__keys.splice(0))').then(JSON.parse);
  await page.keyboard.press('Escape');
  await wait(300);
  const escape = await keys();
  await browserBack(page);
  const first = await keys();
  check(escape.length === 2 && JSON.stringify(first) === JSON.stringify(escape),
        `Back reaches the game as Escape does: ${JSON.stringify(first)} (the key: ${JSON.stringify(escape)})`);
  const stayed = await peek(page, `location.href === ${JSON.stringify(url)} && Array.isArray(window.__keys)`);
  check(stayed, `Back leaves neither the game nor its page (at ${page.url()})`);
  await shot(page, 'back-stays');

  await tap(page, at.battlefield);
  check((await entries()).state?.skirmish === 'back', 'the next touch takes the entry back');
  await browserBack(page);
  check(JSON.stringify(await keys()) === JSON.stringify(escape), 'and the next Back is one Escape again');
  await browserBack(page);
  check(page.url() !== url, `a second Back in a row leaves the page (now at ${page.url()})`);
  await close(page);
}

async function fullScreen() {
  // A player past the tutorial, so the gear takes the tap.
  const page = await open(() => {
    if (location.protocol.startsWith('http')) localStorage.setItem('skirmish/prefs:data', '{"tutorial": 1048576}');
  });
  const screen = () => peek(page, 'JSON.stringify({full: !!document.fullscreenElement, ' +
                                  'canvas: [canvas.width, canvas.height], page: [innerWidth, innerHeight]})')
                           .then(JSON.parse);
  await tap(page, at.gear);
  const off = await pixels(page, at.switchLabel);
  await shot(page, 'fullscreen-settings');
  await tap(page, at.fullScreen);
  const full = await screen();
  const on = await pixels(page, at.switchLabel);
  await shot(page, 'fullscreen-on');
  check(full.full && on.sum !== off.sum, `one tap on the switch enters full screen: ${JSON.stringify(full)}`);
  // The browser's own way out (Back or Escape on a phone or a desktop).
  await peek(page, 'document.fullscreenElement && document.exitFullscreen()');
  await wait(800);
  const left = await screen();
  const shown = await pixels(page, at.switchLabel);
  await shot(page, 'fullscreen-left');
  check(!left.full && shown.sum === off.sum, `leaving it by the browser turns the switch Off: ${JSON.stringify(left)}`);
  check(left.canvas[0] === left.page[0] * 3 && left.canvas[1] === left.page[1] * 3,
        `the game is laid out at the page's size again: ${JSON.stringify(left)}`);
  await tap(page, at.fullScreen);
  check((await screen()).full, 'the switch enters full screen again');
  check(page.errors.length === 0, `no page errors: ${page.errors.join('; ')}`);
  await close(page);

  // A browser that refuses the first request (its tap's activation spent): the next touch asks.
  const strict = await open(() => {
    if (location.protocol.startsWith('http')) localStorage.setItem('skirmish/prefs:data', '{"tutorial": 1048576}');
    const ask = Element.prototype.requestFullscreen;
    let calls = 0;
    Element.prototype.requestFullscreen = function (...a) {
      return ++calls === 1 ? Promise.reject(new TypeError('Permissions check failed')) : ask.apply(this, a);
    };
  });
  await tap(strict, at.gear);
  await tap(strict, at.fullScreen);
  const refused = await peek(strict, '!!document.fullscreenElement');
  await tap(strict, at.settingsText);
  const asked = await peek(strict, '!!document.fullscreenElement');
  check(!refused && asked, `a refused request is made again within the next touch (${refused}, then ${asked})`);
  await close(strict);
}

async function storage() {
  const refusals = {
    'a full quota': () => {
      Storage.prototype.setItem = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
    'storage blocked': () => {
      Object.defineProperty(window, 'localStorage', {get() {
        throw new DOMException('Access is denied for this document.', 'SecurityError');
      }});
    },
  };
  for (const [name, refuse] of Object.entries(refusals)) {
    const page = await open(refuse);
    const said = () => page.logs.filter((l) => l.includes('progress cannot be saved')).length;
    const start = await pixels(page, at.note);
    await shot(page, `storage-${name.replace(/ /g, '-')}`);
    check(start.dark > 0.6 && start.pink > 0.05,
          `${name}: the note is on screen at the start (${(start.dark * 100).toFixed(0)}% of its band dark, ` +
          `${(start.pink * 100).toFixed(0)}% its letters)`);
    await wait(5000);
    const gone = await pixels(page, at.note);
    const before = await shot(page, `storage-${name.replace(/ /g, '-')}-later`);
    // Each tutorial step is saved at once, and refused again.
    await tap(page, at.battlefield, 1500);
    await tap(page, at.swordsman, 1500);
    const played = await shot(page, `storage-${name.replace(/ /g, '-')}-played`);
    const again = await pixels(page, at.note);
    check(gone.pink < 0.005 && again.pink < 0.005 && said() === 1,
          `${name}: said once (the log ${said()} time(s)), gone after a few seconds ` +
          `(${(gone.pink * 100).toFixed(1)}% letters) and not again (${(again.pink * 100).toFixed(1)}%)`);
    check(Buffer.compare(before, played) !== 0 && page.errors.length === 0,
          `${name}: the game plays on (${page.errors.join('; ') || 'no page errors'})`);
    await close(page);
  }
}

// Each part on pages of its own; one that throws fails and the next goes on.
const parts = {sound, back, 'full screen': fullScreen, storage};
for (const [name, part] of Object.entries(parts)) {
  if (process.env.ONLY && process.env.ONLY !== name) continue;
  console.log(`-- ${name}`);
  try {
    await part();
  } catch (e) {
    console.log(`FAIL: ${name}: ${e.stack || e}`);
    failed++;
  }
}
await closeBrowser();
console.log(failed ? `${failed} check(s) failed` : 'all checks passed');
process.exit(failed ? 1 : 0);
