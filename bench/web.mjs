// SPDX-License-Identifier: GPL-3.0-or-later
// The script API's speed: 20,000 reports through window.Vorselin.report in headless Chromium
// and Firefox, a character of each read as a caller reads it (an engine may hand out a string
// it has not made yet, and make it only then), each against `vorselin-report --today … -` on
// the same 20,000 dates writing its output into a file in this folder, alternately in one run,
// medians of five rounds. Prints the rows of bench/run's table (figure, value, floor, ratio,
// goal, met), tab-separated.
//
// node bench/web.mjs PAGE REPORT_PROGRAM WORK_DIR
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { benchDates, commandLine } from './scripts.mjs';

const [page, program, work] = process.argv.slice(2).map((p) => path.resolve(p));
const root = path.dirname(path.dirname(new URL(import.meta.url).pathname));
// The driver that tests/web installs from its lock file.
const puppeteer = createRequire(path.join(root, 'tests/web/package.json'))('puppeteer-core');

const Count = 20000;
const Rounds = 5;
const Today = '2024-03-15';

const dates = benchDates(Count);
fs.mkdirSync(work, { recursive: true });
const input = path.join(work, 'web-dates.txt');
const output = path.join(work, 'web-reports.txt');
fs.writeFileSync(input, `${dates.join('\n')}\n`);


function which(names) {
  for (const name of names) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) {
      return found.stdout.trim();
    }
  }
  return null;
}

async function launch(kind) {
  if (kind === 'Chromium') {
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--lang=ru-RU'];
    if (process.getuid && process.getuid() === 0) {
      args.push('--no-sandbox');
    }
    return puppeteer.launch({ executablePath: which(['chromium', 'chromium-browser']), args, protocolTimeout: 300000 });
  }
  return puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', executablePath: which(['firefox-esr', 'firefox']), headless: true, protocolTimeout: 300000 });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

for (const kind of ['Chromium', 'Firefox']) {
  const browser = await launch(kind);
  const tab = await browser.newPage();
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 60000 });
  const api = [];
  const cli = [];
  for (let round = 0; round < Rounds; ++round) {
    // A fresh page each round: its decoded pieces start empty, as for a script's first run.
    await tab.reload();
    await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 60000 });
    api.push(
      await tab.evaluate((dates, today) => {
        let read = 0;
        const start = performance.now();
        for (const date of dates) {
          const text = window.Vorselin.report(date, { today });
          read += text.charCodeAt(text.length >> 1);
        }
        const ms = performance.now() - start;
        return read > 0 ? ms : -1;
      }, dates, Today),
    );
    cli.push(commandLine(program, Today, input, output));
  }
  await browser.close();
  const value = median(api);
  const floor = median(cli);
  const ratio = value / floor;
  console.log(
    [
      `web: ${Count} reports read, Vorselin.report (${kind})`,
      `${value.toFixed(1)} ms`,
      `${floor.toFixed(1)} ms`,
      `${ratio.toFixed(2)}x`,
      '<= 1.2x vorselin-report - > file',
      ratio <= 1.2 ? 'yes' : 'NO',
    ].join('\t'),
  );
}
fs.rmSync(input);
fs.rmSync(output);
