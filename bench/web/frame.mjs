// The drawn frame of a 55-unit battle under the whole battle screen at 1170x2532, in the browser
// and on the desktop: bench/web/frame_bench.cpp built both ways, the browser's in headless
// Chromium (its page prints the figures to the console), the desktop's as a plain program.
//
//   node bench/web/frame.mjs [--web DIR] [--native FILE] [--port 8402]
// DIR holds frame_bench_web.{html,js,wasm,data} (default build-web/game/src: `cmake --build
// build-web/game --target frame_bench_web`); FILE is the desktop build's (build/bench/frame_bench).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {launch, options, repo, result, serve, table} from './lib.mjs';

const opt = options(process.argv.slice(2), {web: path.join(repo, 'build-web/game/src'),
                                            native: path.join(repo, 'build/bench/frame_bench'), port: 8402});
const goalMs = 8;

// "result name=N k=v ..." lines → {N: {k: v}}
function parse(text) {
  const out = {};
  for (const line of text.split('\n')) {
    const m = line.match(/^result name=(\S+) (.*)$/);
    if (!m) continue;
    out[m[1]] = Object.fromEntries(m[2].split(' ').map((kv) => kv.split('=')).map(([k, v]) => [k, Number(v)]));
  }
  return out;
}

async function runWeb() {
  // The bench's four files alone in a folder of their own, served as the site is.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skirmish-frame-bench-'));
  for (const ext of ['html', 'js', 'wasm', 'data']) {
    const file = path.join(opt.web, `frame_bench_web.${ext}`);
    if (!fs.existsSync(file)) throw new Error(`no ${file}: cmake --build build-web/game --target frame_bench_web`);
    fs.copyFileSync(file, path.join(dir, ext === 'html' ? 'index.html' : `frame_bench_web.${ext}`));
  }
  // The game's page registers its service worker; here one that keeps nothing.
  fs.writeFileSync(path.join(dir, 'sw.js'), '');
  const server = await serve(dir, opt.port);
  const {browser, close} = await launch();
  try {
    const page = await browser.newPage();
    let out = '';
    const done = new Promise((resolve, reject) => {
      page.on('console', (m) => {
        out += m.text() + '\n';
        if (process.env.BENCH_TRACE) console.error(`[${(performance.now() / 1000).toFixed(1)} s] ${m.text()}`);
        if (m.text().includes('frame_bench done')) resolve();
      });
      page.on('pageerror', (e) => reject(new Error(String(e))));
    });
    await page.goto(server.url);
    let timer;
    const late = new Promise((_, no) => (timer = setTimeout(() => no(new Error('no figures in 300 s')), 300000)));
    await Promise.race([done, late]).finally(() => clearTimeout(timer));
    return out;
  } finally {
    await close();
    await server.stop();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

const webText = await runWeb();
let nativeText = '';
if (fs.existsSync(opt.native)) nativeText = execFileSync(opt.native, {encoding: 'utf8'});
else console.error(`no ${opt.native}: the desktop figure is left out (cmake --build build --target frame_bench)`);

const figures = {...parse(webText), ...parse(nativeText)};
const row = (where) => {
  const d = figures[`frame_draw_${where}`], s = figures[`frame_step_${where}`];
  if (!d) return [where, '–', '–', '–', '–'];
  return [where, d.median_ms.toFixed(2), `${d.p10_ms.toFixed(2)}–${d.p90_ms.toFixed(2)}`, s.median_ms.toFixed(2),
          d.frames];
};
for (const [name, f] of Object.entries(figures)) result(name, f);
table([['build', 'draw median ms', 'draw p10–p90 ms', 'step median ms', 'frames'], row('web'), row('native')]);
const web = figures.frame_draw_web?.median_ms;
console.log(`browser: ${web?.toFixed(2)} ms a frame (goal ${goalMs} ms): ${web <= goalMs ? 'met' : 'missed'}`);
