// Whole-process speed of a batch of Four Pillars charts: varrow-cli chart
// bazi --jsonl against lunar-javascript computing the pillars and the luck
// of the same births, run side by side, each the best of a few runs.
// Run: (cd ../lunar-tables && npm ci) && node compare.mjs PATH/TO/varrow-cli [COUNT]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, openSync, closeSync, mkdirSync, readFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const cli = process.argv[2];
const count = Number(process.argv[3] || 3000);
if (!cli) throw new Error('usage: node compare.mjs PATH/TO/varrow-cli [COUNT]');

// The births of tools/bazi-reference: the same seeded generator and span.
function mulberry32(seed) {
  return function () {
    seed |= 0;
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const rand = mulberry32(20261210);
const first = Date.UTC(1900, 1, 5), last = Date.UTC(2050, 11, 31);
const pad = (n) => String(n).padStart(2, '0');
let births = '';
for (let i = 0; i < count; i++) {
  const t = new Date(first + Math.floor(rand() * ((last - first) / 60000)) * 60000);
  const sex = rand() < 0.5 ? 'male' : 'female';
  births += JSON.stringify({
    date: `${t.getUTCFullYear()}-${pad(t.getUTCMonth() + 1)}-${pad(t.getUTCDate())}`,
    time: `${pad(t.getUTCHours())}:${pad(t.getUTCMinutes())}`, sex }) + '\n';
}

const dir = mkdtempSync(join(tmpdir(), 'varrow-speed-'));
const input = join(dir, 'births.jsonl');
writeFileSync(input, births);
mkdirSync(join(dir, 'home', 'dat'), { recursive: true });
const env = { ...process.env, VARROW_HOME: join(dir, 'home') };

// Best wall and processor seconds (user + system, all threads) of a few runs.
// Wall from the command started directly; processor time from bash's `times`
// around it, which reads the children's usage to the millisecond.
function best(cmd, args, runs = 5) {
  let wall = Infinity, cpu = Infinity;
  const times = join(dir, 'times');
  const once = (file, argv) => {
    const inFd = openSync(input, 'r'), outFd = openSync(join(dir, 'out'), 'w');
    const t0 = process.hrtime.bigint();
    const r = spawnSync(file, argv, { stdio: [inFd, outFd, 'inherit'], env });
    const s = Number(process.hrtime.bigint() - t0) / 1e9;
    closeSync(inFd); closeSync(outFd);
    if (r.status !== 0) throw new Error(`${cmd} failed: ${r.status}`);
    return s;
  };
  const seconds = (t) => { const m = /(\d+)m([\d.]+)s/.exec(t); return Number(m[1]) * 60 + Number(m[2]); };
  for (let i = 0; i < runs; i++) {
    wall = Math.min(wall, once(cmd, args));
    once('bash', ['-c', '"$@"; s=$?; times > "$0"; exit $s', times, cmd, ...args]);
    const children = readFileSync(times, 'utf8').trim().split('\n')[1].split(' ');
    cpu = Math.min(cpu, seconds(children[0]) + seconds(children[1]));
  }
  return { wall, cpu };
}

const here = dirname(fileURLToPath(import.meta.url));
const lunar = best(process.execPath, [join(here, 'lunar-side.cjs')]);
const cores = availableParallelism();
const f = (x) => (Number.isFinite(x) ? x.toFixed(4) : '-');
console.log(`${count} births, ${cores} cores; best of 5 runs: wall seconds, processor seconds, lunar-javascript's over ours`);
console.log(`lunar-javascript         wall ${f(lunar.wall)}  cpu ${f(lunar.cpu)}`);
for (const jobs of [1, cores]) {
  const ours = best(cli, ['chart', 'bazi', '--jsonl', '--jobs', String(jobs)]);
  console.log(`varrow-cli --jobs ${String(jobs).padEnd(4)}  wall ${f(ours.wall)}  cpu ${f(ours.cpu)}  ` +
    `${(lunar.wall / ours.wall).toFixed(1)}x wall, ${(lunar.cpu / ours.cpu).toFixed(1)}x cpu`);
}
