// Time to the first drawn battlefield from a cold load of the local server, as a phone would load
// it: headless Chromium at a 390x844 viewport, pixel ratio 3, touch; every load in a browser of
// its own with a fresh profile (no cache, no service worker). The page stamps
// window.skirmishFirstFrame (ms since navigation) right after the first frame of the battlefield
// is on the canvas. Median of --runs loads, each at every CPU slowdown of --throttle (DevTools'
// Emulation.setCPUThrottlingRate).
//
//   node bench/web/first-frame.mjs [SITE_DIR] [--runs 5] [--throttle 1,4] [--port 8400]
import path from 'node:path';
import {launch, options, repo, result, serve, stats, table} from './lib.mjs';

const opt = options(process.argv.slice(2), {runs: 5, throttle: '1,4', port: 8400});
const site = path.resolve(opt._[0] || path.join(repo, 'build-web/site'));
const rates = String(opt.throttle).split(',').map(Number);
const goals = {1: 800, 4: 2000};

async function loadOnce(url, rate) {
  const {browser, close} = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                        userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
    // The moment the program starts (its files fetched, compiled and unpacked): the page's
    // Module gets its onRuntimeInitialized wrapped as it is assigned.
    await page.evaluateOnNewDocument(() => {
      let module;
      Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
        module = m;
        if (!m || m.skirmishBenchWrapped) return;
        m.skirmishBenchWrapped = true;
        const init = m.onRuntimeInitialized;
        m.onRuntimeInitialized = function (...args) {
          window.skirmishStarted = performance.now();
          return init?.apply(this, args);
        };
      }});
    });
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await page.goto(url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => typeof window.skirmishFirstFrame === 'number', {timeout: 120000, polling: 50});
    if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
    // Where the time went: the files' arrival and the start of the program.
    return await page.evaluate(() => {
      const arrived = (name) => {
        const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith(name));
        return e ? e.responseEnd : NaN;
      };
      return {first: window.skirmishFirstFrame, started: window.skirmishStarted ?? NaN,
              js: arrived('skirmish.js'), wasm: arrived('skirmish.wasm'),
              data: arrived('skirmish.data'),
              dom: performance.getEntriesByType('navigation')[0]?.domContentLoadedEventEnd ?? NaN};
    });
  } finally {
    await close();
  }
}

const server = await serve(site, opt.port);
const rows = [['CPU', 'first frame median ms', 'min–max ms', 'files in (median ms)', 'program starts (median ms)',
               'goal ms', 'runs']];
try {
  for (const rate of rates) {
    const loads = [];
    for (let i = 0; i < opt.runs; i++) loads.push(await loadOnce(server.url, rate));
    const first = stats(loads.map((l) => l.first));
    const filesIn = stats(loads.map((l) => Math.max(l.js, l.wasm, l.data)));
    const started = stats(loads.map((l) => l.started));
    const goal = goals[rate] ?? '';
    rows.push([`${rate}x`, first.median.toFixed(0), `${first.min.toFixed(0)}–${first.max.toFixed(0)}`,
               filesIn.median.toFixed(0), started.median.toFixed(0), goal, first.n]);
    result(`first_frame_cpu${rate}x`, {median_ms: first.median, min_ms: first.min, max_ms: first.max,
                                       files_in_median_ms: filesIn.median, started_median_ms: started.median,
                                       runs: first.n, goal_ms: goal || 'none',
                                       all_ms: loads.map((l) => l.first.toFixed(0)).join(',')});
  }
} finally {
  await server.stop();
}
table(rows);
