// The lunar-javascript side of compare.mjs: one JSON line of pillars and
// luck per birth line of standard input ({"date","time","sex"}).
'use strict';
const path = require('path');
const { Solar } = require(path.join(__dirname, '../lunar-tables/node_modules/lunar-javascript'));

const out = [];
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
  if (!line.trim()) continue;
  const b = JSON.parse(line);
  const [y, m, d] = b.date.split('-').map(Number);
  const [h, mi] = b.time.split(':').map(Number);
  const ec = Solar.fromYmdHms(y, m, d, h, mi, 0).getLunar().getEightChar();
  ec.setSect(1); // 23:00 belongs to the next day, as our default
  const yun = ec.getYun(b.sex === 'male' ? 1 : 0, 2);
  out.push(JSON.stringify({
    pillars: [ec.getYear(), ec.getMonth(), ec.getDay(), ec.getTime()],
    hidden: [ec.getYearHideGan(), ec.getMonthHideGan(), ec.getDayHideGan(), ec.getTimeHideGan()],
    tenGods: [ec.getYearShiShenGan(), ec.getMonthShiShenGan(), ec.getDayShiShenGan(), ec.getTimeShiShenGan()],
    nayin: [ec.getYearNaYin(), ec.getMonthNaYin(), ec.getDayNaYin(), ec.getTimeNaYin()],
    start: [yun.getStartYear(), yun.getStartMonth(), yun.getStartDay(), yun.getStartSolar().toYmd()],
    luck: yun.getDaYun().map((l) => [l.getGanZhi(), l.getStartYear()]),
  }));
}
process.stdout.write(out.join('\n') + '\n');
