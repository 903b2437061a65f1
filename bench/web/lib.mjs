// What the web benchmarks share: puppeteer-core taken from the browser test's own install
// (tests/web/node_modules, `cd tests/web && npm ci` once), Debian's Chromium started headless with
// a fresh profile, the site served by scripts/web/serve.mjs, and the figures printed as a small
// table and as one "result name=... key=value ..." line each.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {execFileSync, spawn} from 'node:child_process';
import {fileURLToPath} from 'node:url';
import {launchChromium} from '../../tests/web/launch.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export function puppeteer() {
  const require = createRequire(path.join(repo, 'tests/web/package.json'));
  try {
    return require('puppeteer-core');
  } catch {
    console.error('bench/web: no puppeteer-core; run `cd tests/web && npm ci` once');
    process.exit(2);
  }
}

// A browser on a profile of its own, gone with it: nothing cached, no service worker kept.
export const launch = () => launchChromium(puppeteer());

// Serves `dir` on 127.0.0.1:port until stop() is called.
export async function serve(dir, port) {
  const child = spawn(process.execPath, [path.join(repo, 'scripts/web/serve.mjs'), dir, String(port)],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  await new Promise((ready, fail) => {
    child.once('exit', (code) => fail(new Error(`serve.mjs stopped (${code}); is port ${port} free?`)));
    child.stdout.once('data', ready);
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => new Promise((done) => {
      child.removeAllListeners('exit');
      child.once('exit', done);
      child.kill('SIGTERM');
    }),
  };
}

// --name value pairs after the positional arguments.
export function options(argv, defaults) {
  const out = {...defaults, _: []};
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a.startsWith('--')) {
      const key = a.slice(2);
      if (!(key in defaults)) throw new Error(`unknown option ${a}`);
      out[key] = typeof defaults[key] === 'number' ? Number(argv[++i]) : argv[++i];
    } else {
      out._.push(a);
    }
  }
  return out;
}

export function stats(values) {
  const v = [...values].sort((a, b) => a - b);
  return {median: v[Math.floor(v.length / 2)], min: v[0], max: v[v.length - 1], n: v.length};
}

// Rows of cells; the first is the heading. Columns padded to their widest cell.
export function table(rows) {
  const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => String(r[c]).length)));
  const line = (r) => '| ' + r.map((cell, c) => String(cell).padEnd(widths[c])).join(' | ') + ' |';
  console.log([line(rows[0]), '|' + widths.map((w) => '-'.repeat(w + 2)).join('|') + '|', ...rows.slice(1).map(line)]
                  .join('\n'));
}

export function result(name, fields) {
  const parts = Object.entries(fields).map(([k, v]) => `${k}=${typeof v === 'number' ? +v.toFixed(3) : v}`);
  console.log(`result name=${name} ${parts.join(' ')}`);
}
