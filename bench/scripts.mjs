// SPDX-License-Identifier: GPL-3.0-or-later
// What the script benchmarks (web.mjs, npm.mjs) share: their dates and their floor.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';

// The birth dates, as varied as a real caller's batch: every one distinct, of the accepted
// years up to now, the combinations of day, month and year visited in a fixed order by a
// stride prime to their count (bench/python.py makes the same).
export function benchDates(count) {
  const years = 136;
  const combinations = 31 * 12 * years;
  const stride = 7919;
  const dates = [];
  for (let i = 0; i < count; ++i) {
    const k = (i * stride + 12345) % combinations;
    const day = String(1 + (k % 31)).padStart(2, '0');
    const month = String(1 + (Math.floor(k / 31) % 12)).padStart(2, '0');
    dates.push(`${day}.${month}.${1890 + Math.floor(k / 372)}`);
  }
  return dates;
}

// The floor: `program --today today -` reading input, its reports written into output, in
// milliseconds, process start included.
export function commandLine(program, today, input, output) {
  const inFd = fs.openSync(input, 'r');
  const outFd = fs.openSync(output, 'w');
  const start = process.hrtime.bigint();
  const run = spawnSync(program, ['--today', today, '-'], {
    stdio: [inFd, outFd, 'inherit'],
    env: { ...process.env, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8' },
  });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  fs.closeSync(inFd);
  fs.closeSync(outFd);
  if (run.status !== 0) {
    throw new Error(`${program} exited with ${run.status}`);
  }
  return ms;
}
