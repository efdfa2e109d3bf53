// Checks `varrow-cli planets` against an independent ephemeris, the npm
// package astronomy-engine (MIT), over 1900-2100, and writes
//   docs/planetary-accuracy.md             worst errors per body per decade
//   tests/data/xming/astronomy-engine.tsv  a sample of reference positions the C++ tests check
// Run from a build that has varrow-cli:
//   cd tools/planets-reference && npm ci && node compare.mjs [path/to/varrow-cli]
// astronomy-engine is used here only, never shipped.
import { spawnSync } from 'node:child_process'
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { dirname, join, resolve } from 'node:path'
import { fileURLToPath } from 'node:url'
import * as Astronomy from 'astronomy-engine'

const here = dirname(fileURLToPath(import.meta.url))
const root = resolve(here, '..', '..')
const engineVersion = JSON.parse(readFileSync(join(here, 'node_modules', 'astronomy-engine', 'package.json'), 'utf8')).version
const cli = resolve(process.argv[2] || process.env.VARROW_CLI || join(root, 'build', 'cli', 'varrow-cli'))

const BODIES = [
  // name in the chart, reference
  ['太阳', 'Sun'], ['月亮', 'Moon'], ['水星', Astronomy.Body.Mercury], ['金星', Astronomy.Body.Venus],
  ['火星', Astronomy.Body.Mars], ['木星', Astronomy.Body.Jupiter], ['土星', Astronomy.Body.Saturn],
  ['天王星', Astronomy.Body.Uranus], ['海王星', Astronomy.Body.Neptune], ['冥王星', Astronomy.Body.Pluto]
]
const COLUMNS = [...BODIES.map(([n]) => n), '罗喉', '月孛', 'meridian', 'meridianMean']

const wrap = (x) => ((x % 360) + 540) % 360 - 180 // signed difference in (-180, 180]
const pad = (n) => String(n).padStart(2, '0')
const rad = Math.PI / 180
const OBLIQUITY = 0.40910518169403076 // the chart's mean obliquity, radians

function reference (time, body) {
  if (body === 'Sun') {
    const s = Astronomy.SunPosition(time)
    return { lon: s.elon, lat: s.elat }
  }
  if (body === 'Moon') {
    const m = Astronomy.EclipticGeoMoon(time)
    return { lon: m.lon, lat: m.lat }
  }
  const e = Astronomy.Ecliptic(Astronomy.GeoVector(body, time, true))
  return { lon: e.elon, lat: e.elat }
}

// Mean elements of the lunar orbit (Meeus, Astronomical Algorithms, 47.7 and
// the mean perigee of ch. 47), T Julian centuries from J2000.
function meanNode (T) {
  return 125.0445479 - 1934.1362891 * T + 0.0020754 * T * T + T ** 3 / 467441 - T ** 4 / 60616000
}
function meanApogee (T) {
  return 180 + 83.3532465 + 4069.0137287 * T - 0.01032 * T * T - T ** 3 / 80053 + T ** 4 / 18999000
}

function run (date, time, lon, lat) {
  const r = spawnSync(cli, ['planets', '--date', date, '--time', time, '--lon', String(lon), '--lat', String(lat),
    '--format', 'json'], { encoding: 'utf8' })
  if (r.status !== 0) throw new Error(`varrow-cli planets ${date} ${time}: ${r.stderr || r.error}`)
  return JSON.parse(r.stdout)
}

const worst = {}   // decade -> column -> worst |error| in degrees
const worstLat = {} // body -> worst |latitude error|
const sample = []
let count = 0
// Every 10 days and 7 h 13 min, so the samples walk through the hours.
const start = Date.UTC(1900, 0, 1, 0, 0)
const end = Date.UTC(2100, 11, 31, 23, 59)
for (let t = start, i = 0; t <= end; t += (10 * 1440 + 433) * 60000, ++i) {
  const d = new Date(t) // read as Beijing clock time
  const y = d.getUTCFullYear()
  const date = `${y}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`
  const clock = `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}`
  const lon = 75 + (i * 7) % 61 // 75°..135° east
  const lat = 18 + (i * 11) % 33 // 18°..50° north
  const ours = run(date, clock, lon, lat)
  const time = Astronomy.MakeTime(new Date(t - 8 * 3600000))
  const T = time.tt / 36525

  const errors = {}
  const refs = {}
  BODIES.forEach(([name, body]) => {
    const ref = reference(time, body)
    const mine = ours.bodies.find((b) => b.name === name)
    refs[name] = ref
    errors[name] = Math.abs(wrap(mine.longitude - ref.lon))
    worstLat[name] = Math.max(worstLat[name] || 0, Math.abs(mine.latitude - ref.lat))
  })
  const node = ours.bodies.find((b) => b.name === '计都').longitude // the node itself with luoji 0
  const apogee = ours.bodies.find((b) => b.name === '月孛').longitude
  errors['罗喉'] = Math.abs(wrap(node - meanNode(T)))
  errors['月孛'] = Math.abs(wrap(apogee - meanApogee(T)))
  // Right ascension of the meridian: the local apparent sidereal time.
  const lst = Astronomy.SiderealTime(time) * 15 + lon
  errors.meridian = Math.abs(wrap(ours.meridianRA - lst))
  // The same from local mean time, without the equation of time.
  const sun = ours.bodies[0].longitude * rad
  const sunRA = Math.atan2(Math.sin(sun) * Math.cos(OBLIQUITY), Math.cos(sun)) / rad
  const meanTime = 15 * d.getUTCHours() + 0.25 * d.getUTCMinutes() - (120 - lon)
  errors.meridianMean = Math.abs(wrap(sunRA + 180 + meanTime - lst))

  const decade = Math.min(Math.floor((y - 1900) / 10), 19)
  worst[decade] ??= {}
  for (const c of COLUMNS) worst[decade][c] = Math.max(worst[decade][c] || 0, errors[c])
  if (i % 20 === 0) {
    sample.push([date, clock, lon, lat, ...BODIES.map(([n]) => `${refs[n].lon.toFixed(4)}\t${refs[n].lat.toFixed(4)}`),
      meanNode(T).toFixed(4), meanApogee(T).toFixed(4), (((lst % 360) + 360) % 360).toFixed(4)].join('\t'))
  }
  ++count
}

const f = (x) => x.toFixed(3)
const overall = {}
for (const c of COLUMNS) overall[c] = Math.max(...Object.values(worst).map((w) => w[c]))
const head = ['decade', ...BODIES.map(([n]) => n), '罗/计 node', '月孛 apogee', 'meridian RA', 'meridian RA, mean time']
let md = `# Planetary accuracy of the Seven Governors chart

Generated by \`tools/planets-reference/compare.mjs\` from ${count} moments between 1900 and 2100 (one every
10 days and 7 h 13 min, at places from 75° to 135° east and 18° to 50° north), comparing \`varrow-cli planets\`
with the ephemeris of the npm package astronomy-engine (MIT, a test reference only, never shipped).

Each cell is the worst error in degrees of ecliptic longitude within the decade. The planets are compared
with the apparent geocentric positions of date; the series give positions of date without nutation (up to
0.005°). The node of 罗喉 and 计都 and the apogee of 月孛 are compared with the mean elements of the lunar
orbit (Meeus, Astronomical Algorithms, ch. 47): they follow the traditional daily rates, so their offset
grows slowly from 1900. 紫气 has no astronomical counterpart. The meridian columns compare the right
ascension of the meridian (the local sidereal time, which fixes the midheaven and the ascendant) with the
reference: first as the chart takes it, from the true solar time at the place, then as it would be from
local mean time without the equation of time.

| ${head.join(' | ')} |
|${head.map(() => '---').join('|')}|
`
for (let k = 0; k < 20; ++k) {
  const w = worst[k]
  if (!w) continue
  const label = k === 19 ? '2090-2100' : `${1900 + 10 * k}-${1909 + 10 * k}`
  md += `| ${label} | ${COLUMNS.map((c) => f(w[c])).join(' | ')} |\n`
}
md += `| **1900-2100** | ${COLUMNS.map((c) => `**${f(overall[c])}**`).join(' | ')} |\n`
md += `
Worst latitude error over the whole span, degrees:

| ${BODIES.map(([n]) => n).join(' | ')} |
|${BODIES.map(() => '---').join('|')}|
| ${BODIES.map(([n]) => f(worstLat[n])).join(' | ')} |

The Sun follows a short theory referred to 1900, the Moon the abridged ELP-2000/82 theory with the periodic
terms of Meeus's tables 47.A and 47.B, Mercury and Neptune periodic series in Julian centuries from J2000,
Venus to Saturn series in years from 1975, and Uranus and Pluto the approximate Keplerian elements of the
major planets published by JPL (E. M. Standish, tables 2a and 2b, valid 3000 BC to AD 3000, public domain)
precessed to the date.

Where the chart departs from the series as commonly printed, and why:

- Venus: the argument of latitude runs at 585.183° a year, with the longitude; the printed rate of 58.183
  put the latitude up to 17° off, and the equatorial chart with it.
- Saturn: the second latitude term grows by 0.00023° a year; the printed 0.0023 drifts to 0.29° by 2100.
- Uranus and Pluto: the printed periodic series hold only for about 1940-2070 (at 1900 Uranus is 9° off,
  Pluto 4°, and 11° by 2100). The JPL elements above keep them within ${f(overall['天王星'])}° and
  ${f(overall['冥王星'])}° over the whole span.
- The meridian: the Sun's hour angle comes from the true solar time at the place, which holds the equation
  of time; from local mean time it is off by up to ${f(overall.meridianMean)}°, enough to move the ascendant,
  and the life palace with it, into the next sign. What remains (${f(overall.meridian)}°) is the true solar
  time's whole minutes.
`
writeFileSync(join(root, 'docs', 'planetary-accuracy.md'), md)

mkdirSync(join(root, 'tests', 'data', 'xming'), { recursive: true })
const tsvHead = ['date', 'time', 'lon', 'lat', ...BODIES.map(([, b]) => `${b}Lon\t${b}Lat`), 'meanNode', 'meanApogee',
  'meridianRA']
writeFileSync(join(root, 'tests', 'data', 'xming', 'astronomy-engine.tsv'),
  `# Generated by tools/planets-reference/compare.mjs from astronomy-engine ${engineVersion}: ` +
  'moments in Beijing time, place, apparent ecliptic longitude and latitude of date, mean node and apogee, local sidereal time\n' +
  tsvHead.join('\t') + '\n' + sample.join('\n') + '\n')
console.log(`compared ${count} moments; wrote docs/planetary-accuracy.md and tests/data/xming/astronomy-engine.tsv`)
for (const c of COLUMNS) console.log(`${c}\t${f(overall[c])}`)
for (const [n] of BODIES) console.log(`${n} lat\t${f(worstLat[n])}`)
