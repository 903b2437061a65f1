// What the browser test runs beside the page: Debian's Chromium, and the web build's own static
// server (scripts/web/serve.mjs) on a free port of 127.0.0.1 for the length of the run.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v "$0"', name]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH: the web test needs Debian's chromium (scripts/setup test installs it)");
}

// Chromium's flags that work on these machines (no background connections: the network is
// closed); --no-sandbox only as root, where Chromium does not start without it.
export function chromiumArgs(extra = []) {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-quic', ...extra];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Headless Chromium on a fresh profile of its own (nothing cached, no service worker kept):
// {browser, close()}, close() taking the profile with it.
export async function launchChromium(puppeteer, extra = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skirmish-chromium-'));
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true,
                                          args: chromiumArgs(extra), userDataDir: profile});
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Starts the server on DIR; resolves to {url, close()} once it listens.
export function serve(dir) {
  const child = spawn(process.execPath, [path.join(root, 'scripts/web/serve.mjs'), dir, '0'],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let out = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`the web server stopped (exit ${code}) before it listened`)));
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({url: m[0], close: () => child.kill()});
    });
  });
}
