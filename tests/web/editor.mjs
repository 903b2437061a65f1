// The level editor of the web build in headless Chromium: node editor.mjs URL [SHOT_DIR], URL the
// site's page. Everything is pressed where it is drawn and checked on the screenshots: with a
// mouse on a 1280x720 window the budget of level 13 is lowered with its minus button, Solve is
// pressed, the progress popup's bar grows while the page keeps drawing frames, and once the
// popup closes by itself the army found stands on the field (the player's blue rings). Then by
// touch on a phone: Solve, Cancel on the popup while it searches, and the army found so far is
// drawn. Last, Save: the level's files are offered as downloads, the editor opens the saved level
// after a reload, and the game of the page plays it. The search's pace, as the page's console
// gives it, is printed.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {launchChromium} from './launch.mjs';
import {decodePng} from './png.mjs';

const [url, shots = os.tmpdir()] = process.argv.slice(2);
if (!url) {
  console.error('usage: node editor.mjs URL [SHOT_DIR]');
  process.exit(2);
}
fs.mkdirSync(shots, {recursive: true});

const {browser, close: closeBrowser} = await launchChromium(puppeteer);
let failed = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failed++;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The editor's layout, in CSS pixels of each window: where its buttons and the popup are drawn.
const DESKTOP = {
  viewport: {width: 1280, height: 720, deviceScaleFactor: 1},
  minus: [1101, 148], solve: [1212, 39],
  budget: [1130, 132, 1210, 166],       // the budget's number
  field: [260, 90, 1020, 600],          // the battlefield, between the panels
  popup: [340, 200, 940, 520],          // the progress popup
  status: [260, 610, 1280, 720],        // the status line
};
// Level 1's budget goes up with plus; Save is in the top bar.
const PLUS = [1241, 148], SAVE = [1011, 39];
const PHONE = {
  viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  minus: [293, 80], solve: [352, 20],
  budget: [306, 68, 360, 94],
  field: [10, 290, 380, 720],
  popup: [0, 200, 390, 650],
  status: [140, 800, 390, 844],
};

// Screenshots in device pixels; boxes in CSS pixels.
async function picture(page, name) {
  const file = path.join(shots, name + '.png');
  await page.screenshot({path: file});
  return decodePng(fs.readFileSync(file));
}
function count(img, layout, box, test) {
  const s = layout.viewport.deviceScaleFactor;
  let n = 0;
  for (let y = Math.round(box[1] * s); y < Math.round(box[3] * s); y += s)
    for (let x = Math.round(box[0] * s); x < Math.round(box[2] * s); x += s) if (test(img.pixel(x, y))) n++;
  return n;
}
// Share of the box's sampled pixels that are the same in both pictures.
function sameBox(a, b, layout, box) {
  const s = layout.viewport.deviceScaleFactor;
  let same = 0, all = 0;
  for (let y = Math.round(box[1] * s); y < Math.round(box[3] * s); y += s)
    for (let x = Math.round(box[0] * s); x < Math.round(box[2] * s); x += s) {
      const p = a.pixel(x, y), q = b.pixel(x, y);
      all++;
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) < 24) same++;
    }
  return same / all;
}
// The player's units stand on blue rings; the sky's blue is paler and the panels lie outside.
const allyBlue = ([r, g, b]) => r < 80 && g > 95 && g < 150 && b > 200;
// The popup's Cancel button, and the filled part of its bar.
const cancelRed = ([r, g, b]) => r > 220 && g > 70 && g < 125 && b > 65 && b < 120;
const barGreen = ([r, g, b]) => r > 80 && r < 120 && g > 165 && g < 200 && b > 60 && b < 100;
function redBox(img, layout) {
  const s = layout.viewport.deviceScaleFactor, [x0, y0, x1, y1] = layout.popup;
  let sx = 0, sy = 0, n = 0;
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2)
      if (cancelRed(img.pixel(Math.round(x * s), Math.round(y * s)))) (sx += x, sy += y, n++);
  return n > 40 ? [Math.round(sx / n), Math.round(sy / n)] : null;
}

async function openEditor(layout, query) {
  const page = await browser.newPage();
  const errors = [], paces = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.text().startsWith('solve: ')) paces.push(m.text());
  });
  await page.emulate({viewport: layout.viewport, userAgent: layout.viewport.hasTouch ? 'Mozilla/5.0 (Linux; Android 14) Mobile' : 'Mozilla/5.0 (X11; Linux x86_64)'});
  await page.goto(new URL(query, url).href, {waitUntil: 'load'});
  await page.waitForFunction(() => document.getElementById('status').style.display === 'none', {timeout: 60000});
  await sleep(2000);
  // Animation frames counted from here on: the page's loop runs on them.
  await page.evaluate(() => {
    window.skirmishFrames = 0;
    const tick = () => (window.skirmishFrames++, requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  });
  return {page, errors, paces};
}
const press = async (page, layout, [x, y]) =>
  layout.viewport.hasTouch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y);

// Watches the popup until it closes, or until `until(fills)` says stop: the bar's fill on the way.
async function watchSearch(page, layout, name, until = () => false) {
  const fills = [];
  const start = Date.now();
  let shown = false, red = null;
  while (Date.now() - start < 180000) {
    const img = await picture(page, `${name}-search`);
    red = redBox(img, layout);
    if (red) {
      shown = true;
      fills.push(count(img, layout, layout.popup, barGreen));
      if (until(fills)) break;
    } else if (shown || Date.now() - start > 5000) {
      break;
    }
    await sleep(300);
  }
  return {shown, fills, red, seconds: (Date.now() - start) / 1000};
}
const grows = (fills) => fills.filter((f, i) => i > 0 && f > fills[i - 1]).length;

try {
  // A designer at a desk: the mouse.
  {
    const L = DESKTOP;
    const {page, errors, paces} = await openEditor(L, '?edit=13');
    const before = await picture(page, 'editor-desktop-open');
    check(count(before, L, L.field, allyBlue) === 0, 'the level opens with the enemies alone on the field');
    for (let i = 0; i < 10; i++) {
      await press(page, L, L.minus);
      await sleep(60);
    }
    await sleep(300);
    const lowered = await picture(page, 'editor-desktop-budget');
    check(sameBox(before, lowered, L, L.budget) < 0.98, 'the minus button lowers the budget');
    await press(page, L, L.solve);
    const framesBefore = await page.evaluate(() => window.skirmishFrames);
    const watched = await watchSearch(page, L, 'editor-desktop');
    check(watched.shown, 'Solve opens the progress popup');
    check(grows(watched.fills) >= 2,
          `its bar grows while it searches (${grows(watched.fills)} of ${watched.fills.length} looks saw it grow)`);
    const framesDuring = (await page.evaluate(() => window.skirmishFrames)) - framesBefore;
    const fps = framesDuring / watched.seconds;
    console.log(`the search took about ${watched.seconds.toFixed(1)} s; the page drew ${fps.toFixed(0)} frames a second meanwhile`);
    check(fps >= 20, 'frames kept coming while it searched');
    await sleep(500);
    const after = await picture(page, 'editor-desktop-solved');
    check(count(after, L, L.field, allyBlue) > 200, 'the cheapest win found stands on the field');
    check(sameBox(lowered, after, L, L.status) < 0.98, 'the status line says what was found');
    for (const pace of paces) console.log(pace);
    check(paces.length === 1 && !paces[0].includes('cancelled'), 'the search ran to its end');
    check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
    await page.close();
  }
  // A designer on a phone: touches, and a Cancel.
  {
    const L = PHONE;
    const {page, errors, paces} = await openEditor(L, '?edit=13');
    for (let i = 0; i < 10; i++) {
      await press(page, L, L.minus);
      await sleep(60);
    }
    await sleep(300);
    const lowered = await picture(page, 'editor-phone-budget');
    await press(page, L, L.solve);
    // Cancel once the bar has moved twice: the search has played battles and found a win.
    const watched = await watchSearch(page, L, 'editor-phone', (fills) => grows(fills) >= 2);
    check(watched.shown && watched.red, 'a tap on Solve opens the progress popup');
    if (watched.red) {
      await press(page, L, watched.red);
      const cancelledAt = Date.now();
      let open = true;
      while (open && Date.now() - cancelledAt < 10000) {
        await sleep(200);
        open = redBox(await picture(page, 'editor-phone-cancel'), L) !== null;
      }
      const waited = (Date.now() - cancelledAt) / 1000;
      check(!open && waited < 5, `a tap on Cancel closes the popup soon (${waited.toFixed(1)} s)`);
      await sleep(500);
      const after = await picture(page, 'editor-phone-cancelled');
      check(count(after, L, L.field, allyBlue) > 200, 'the cheapest win found so far stands on the field');
      check(sameBox(lowered, after, L, L.status) < 0.98, 'the status line says what was found');
      for (const pace of paces) console.log(pace);
      check(paces.length === 1 && paces[0].includes('cancelled'), 'the search stopped at the Cancel');
    }
    check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
    await page.close();
  }
  // Save: the level is kept in the page's storage, offered as the files the desktop writes, and
  // the game of the page plays it.
  {
    const L = DESKTOP;
    const coins = [1100, 70, 1245, 122];  // the battle screen's budget
    const game = await openEditor(L, '');
    const fresh = await picture(game.page, 'game-before-save');
    await game.page.close();
    const {page, errors} = await openEditor(L, '?edit=1');
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'skirmish-downloads-'));
    const cdp = await page.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await press(page, L, PLUS);
    await sleep(300);
    const raised = await picture(page, 'editor-save-budget');
    await press(page, L, SAVE);
    let files = [];
    for (let waited = 0; waited < 10000 && files.length < 2; waited += 250) {
      await sleep(250);
      files = fs.readdirSync(downloads).filter((f) => !f.endsWith('.crdownload')).sort();
    }
    check(files.join(' ') === 'level.json level01.json', `Save offers the level's files (${files.join(', ')})`);
    if (files.length === 2) {
      const list = fs.readFileSync(path.join(downloads, 'level.json'), 'utf8');
      check(/\{ "money": 35, "units": \["Swordsman", "Archer"\], "par": \{ "army": "[^"]+", "health": [0-9.]+ \} \}/.test(list),
            'the level list has the new budget, the par kept');
      // The project's level files carry comments, so no JSON.parse here.
      const scene = fs.readFileSync(path.join(downloads, 'level01.json'), 'utf8');
      check(scene.includes('"map"') && scene.includes('"enemies"'), 'the scene file is the level');
    }
    fs.rmSync(downloads, {recursive: true, force: true});
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => document.getElementById('status').style.display === 'none', {timeout: 60000});
    await sleep(2000);
    const reopened = await picture(page, 'editor-save-reopened');
    check(sameBox(raised, reopened, L, L.budget) > 0.98, 'the editor opens the saved level again after a reload');
    check(errors.length === 0, `no page errors${errors.length ? ': ' + errors.join('; ') : ''}`);
    await page.close();
    const after = await openEditor(L, '');
    const played = await picture(after.page, 'game-after-save');
    check(sameBox(fresh, played, L, coins) < 0.98, "the game's level 1 has the saved budget");
    await after.page.close();
  }
} finally {
  await closeBrowser();
}
process.exit(failed ? 1 : 0);
