// Compares the calendar's solar terms with astronomy-engine, an independent
// ephemeris (VSOP87 and its own nutation; ΔT by Espenak-Meeus as ours).
//
//   node check.mjs --build DIR [--from 1645 --to 2100]
//
// Compiles dump.cpp against DIR/libvarrow_core.a, prints the share of terms
// within one minute and the worst difference, by century.
import { execFileSync } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import * as Astronomy from 'astronomy-engine';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const { values } = parseArgs({ options: { build: { type: 'string' }, from: { type: 'string', default: '1645' },
                                          to: { type: 'string', default: '2100' } } });
const build = resolve(values.build ?? `${root}/build`);
const exe = `${build}/terms-dump`;
execFileSync('g++', ['-O2', '-std=c++20', `-I${root}`, `${here}/dump.cpp`, `${build}/libvarrow_core.a`, '-lnova',
                     '-o', exe]);
const rows = execFileSync(exe, [values.from, values.to], { maxBuffer: 1 << 28 }).toString().trim().split('\n');

const J2000 = 2451545.0;
const byCentury = new Map();
let within = 0, worst = 0, worstAt = '';
for (const row of rows) {
  const [y, n, jd] = row.split('\t').map(Number);
  const target = (270 + 15 * n) % 360;
  // Search from 10 days before our moment: terms are 15 days apart.
  const start = Astronomy.MakeTime(jd - 8 / 24 - J2000 - 10);
  const t = Astronomy.SearchSunLongitude(target, start, 20);
  const ref = t.ut + J2000 + 8 / 24;
  const diff = (jd - ref) * 1440; // minutes
  const c = Math.floor(y / 100) * 100;
  const e = byCentury.get(c) ?? { terms: 0, within: 0, worst: 0, sum: 0 };
  e.sum += diff;
  e.terms++;
  if (Math.abs(diff) < 1) { e.within++; within++; }
  e.worst = Math.max(e.worst, Math.abs(diff));
  byCentury.set(c, e);
  if (Math.abs(diff) > worst) { worst = Math.abs(diff); worstAt = `${y} term ${n}`; }
}
console.log('century\tterms\twithin 1 min\tworst (min)');
for (const [c, e] of [...byCentury].sort((a, b) => a[0] - b[0]))
  console.log(`${c}..${c + 99}\t${e.terms}\t${(100 * e.within / e.terms).toFixed(2)}%\t${e.worst.toFixed(3)}\t${(e.sum / e.terms).toFixed(3)}`);
console.log(`all\t${rows.length}\t${(100 * within / rows.length).toFixed(3)}%\tworst ${worst.toFixed(3)} min at ${worstAt}`);
