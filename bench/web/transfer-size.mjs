// What a server that compresses sends for the web build: every file of the site through
// `gzip -9 -n` (no name or time in the header, as servers send it), and the sum.
//
//   node bench/web/transfer-size.mjs [SITE_DIR] [--goal-mb 2.5]
import fs from 'node:fs';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {options, repo, result, table} from './lib.mjs';

const opt = options(process.argv.slice(2), {'goal-mb': 2.5});
const site = path.resolve(opt._[0] || path.join(repo, 'build-web/site'));

function files(dir) {
  return fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) => {
    const full = path.join(dir, e.name);
    return e.isDirectory() ? files(full) : [full];
  });
}

const gzipped = (file) => execFileSync('gzip', ['-9', '-n', '-c', file], {maxBuffer: 1 << 30}).length;
const kb = (bytes) => (bytes / 1024).toFixed(1);

const sizes = files(site).sort().map((file) => ({
  name: path.relative(site, file), raw: fs.statSync(file).size, gz: gzipped(file),
}));
if (!sizes.length) {
  console.error(`transfer-size: no files under ${site}; build it first (scripts/web/build)`);
  process.exit(2);
}
const total = sizes.reduce((t, s) => ({raw: t.raw + s.raw, gz: t.gz + s.gz}), {raw: 0, gz: 0});
const goal = opt['goal-mb'] * 1e6;
for (const s of sizes) result(`gzip_${s.name.replace(/[^A-Za-z0-9.]+/g, '_')}`, {bytes: s.gz, raw_bytes: s.raw});
result('gzip_total', {bytes: total.gz, raw_bytes: total.raw, goal_bytes: goal});
table([['file', 'raw KiB', 'gzip -9 KiB', 'ratio'],
       ...sizes.map((s) => [s.name, kb(s.raw), kb(s.gz), (s.gz / s.raw).toFixed(2)]),
       ['all', kb(total.raw), kb(total.gz), (total.gz / total.raw).toFixed(2)]]);
console.log(`${(total.gz / 1e6).toFixed(2)} MB gzip in all (goal ${opt['goal-mb']} MB): ` +
            (total.gz <= goal ? 'met' : 'missed'));
