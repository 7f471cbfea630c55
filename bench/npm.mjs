// SPDX-License-Identifier: GPL-3.0-or-later
// The npm package's speed: 20,000 reports through its report(), a character of each read as
// a caller reads it, against `vorselin-report --today … -` on the same dates writing into a
// file; and the same loop with two locales or two todays taken in turn against it with one.
// Each round in a fresh node (the package's kept parts start empty, as for a script's first
// run), alternately with the command line, medians of five rounds. Prints the rows of
// bench/run's table (figure, value, floor, ratio, goal, met), tab-separated.
//
// node bench/npm.mjs TARBALL REPORT_PROGRAM WORK_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { benchDates, commandLine } from './scripts.mjs';

const Count = 20000;
const Rounds = 5;
const Today = '2024-03-15';
const OtherToday = '2024-03-16';

// One round in this process: node bench/npm.mjs --round PACKAGE_ENTRY LOCALES TODAYS
if (process.argv[2] === '--round') {
  const [entry, locales, todays] = process.argv.slice(3);
  const { report } = await import(pathToFileURL(entry).href);
  const options = locales.split(',').flatMap((locale) => todays.split(',').map((today) => ({ locale, today })));
  const turns = options; // taken in turn, as a caller serving several would
  const dates = benchDates(Count);
  let read = 0;
  const start = performance.now();
  for (let i = 0; i < dates.length; ++i) {
    const text = report(dates[i], turns[i % turns.length]);
    read += text.charCodeAt(text.length >> 1);
  }
  const ms = performance.now() - start;
  console.log(read > 0 ? ms : -1);
  process.exit(0);
}

const [tarball, program, work] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(work, { recursive: true });
const unpacked = path.join(work, 'npm-bench');
fs.rmSync(unpacked, { recursive: true, force: true });
fs.mkdirSync(unpacked);
if (spawnSync('tar', ['-xzf', tarball, '-C', unpacked], { stdio: 'inherit' }).status !== 0) {
  throw new Error(`cannot unpack ${tarball}`);
}
const entry = path.join(unpacked, 'package', 'vorselin.js');
const input = path.join(work, 'npm-dates.txt');
const output = path.join(work, 'npm-reports.txt');
fs.writeFileSync(input, `${benchDates(Count).join('\n')}\n`);


function round(locales, todays) {
  const run = spawnSync(process.execPath, [new URL(import.meta.url).pathname, '--round', entry, locales, todays], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const ms = Number(run.stdout.trim());
  if (run.status !== 0 || !(ms > 0)) {
    throw new Error(`a round of ${locales} on ${todays} failed`);
  }
  return ms;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cli = [];
const one = [];
const locales = [];
const todays = [];
for (let r = 0; r < Rounds; ++r) {
  cli.push(commandLine(program, Today, input, output));
  one.push(round('ru-RU', Today));
  locales.push(round('ru-RU,en-US', Today));
  todays.push(round('ru-RU', `${Today},${OtherToday}`));
}
const row = (figure, value, floor, goal, most) => {
  const ratio = value / floor;
  console.log(
    [figure, `${value.toFixed(1)} ms`, `${floor.toFixed(1)} ms`, `${ratio.toFixed(2)}x`, goal, ratio <= most ? 'yes' : 'NO'].join('\t'),
  );
};
row(`npm: ${Count} reports read, report()`, median(one), median(cli), '<= 1.2x vorselin-report - > file', 1.2);
row(`npm: ${Count} reports, two locales in turn`, median(locales), median(one), '<= 1.5x one locale', 1.5);
row(`npm: ${Count} reports, two todays in turn`, median(todays), median(one), '<= 1.5x one today', 1.5);
fs.rmSync(input);
fs.rmSync(output);
fs.rmSync(unpacked, { recursive: true, force: true });
