// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in headless Chromium, checked against vorselin-report: the same lines, the
// same saved bytes, the same dates accepted and rejected.
//
// node page.test.mjs PAGE REPORT_PROGRAM [OUTPUT_DIR]
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [pagePath, reportProgram, outputDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vorselin-web-'))] =
  process.argv.slice(2).map((p) => path.resolve(p));
if (!pagePath || !reportProgram) {
  console.error('usage: node page.test.mjs PAGE REPORT_PROGRAM [OUTPUT_DIR]');
  process.exit(2);
}
fs.mkdirSync(outputDir, { recursive: true });

const Today = '2024-03-15';
const PageUrl = pathToFileURL(pagePath).href;

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) {
      return found.stdout.trim();
    }
  }
  throw new Error('chromium is not on PATH');
}

// The command line's report for one typed text, in the given locale.
function cliReport(args, lang = 'ru_RU.UTF-8') {
  const run = spawnSync(reportProgram, args, {
    env: { ...process.env, LANG: lang, LC_ALL: lang, LANGUAGE: '' },
    encoding: 'buffer',
  });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString() };
}

function cliLines(args, lang) {
  const run = cliReport(args, lang);
  assert.equal(run.status, 0, run.stderr);
  const lines = run.stdout.toString('utf8').split('\n');
  assert.equal(lines.pop(), '');
  return lines;
}

let browser;
let profile;
let downloads;
const requests = [];
const pageErrors = [];

before(async () => {
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorselin-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    '--lang=ru-RU',
  ];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  browser = await puppeteer.launch({
    executablePath: findChromium(),
    ignoreDefaultArgs: true,
    args: [...args, 'about:blank'],
    // A UTF-8 locale for the file names of the downloads; the page's locale is set per tab.
    env: { ...process.env, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' },
    protocolTimeout: 60000,
  });
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vorselin-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
});

after(async () => {
  await browser?.close();
  for (const dir of [profile, downloads]) {
    if (dir) {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

// Opens the page with the given address query in a fresh tab, the locale pinned.
async function openPage(query = '', locale = 'ru-RU') {
  const page = await browser.newPage();
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      pageErrors.push(message.text());
    }
  });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setLocaleOverride', { locale });
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(PageUrl + query, { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
  return page;
}

function reportLines(page, id = 'report') {
  return page.$$eval(`#${id} > *`, (lines) => lines.map((line) => line.textContent));
}

async function typeDate(page, text) {
  await page.$eval('#date', (input) => {
    input.value = '';
  });
  await page.type('#date', text);
  await page.keyboard.press('Enter');
}

async function pageState(page) {
  return page.evaluate(() => ({
    report: document.getElementById('report').innerHTML,
    square: document.getElementById('square').innerHTML,
    address: location.href,
    title: document.title,
    disabled: ['save-text', 'save-rtf', 'print'].map((id) => document.getElementById(id).disabled),
  }));
}

const Dates = [
  '29.12.1975',
  '01.01.1998',
  '9.9.1999',
  '29.02.2000',
  '31.02.1990', // a day its month lacks: accepted, as by the dialog
  '1.1.1890',
  '15.06.2001',
  '31.12.9999',
  '12 . 03 . 1980',
  '7/11/1964',
];

describe('the report', () => {
  test('equals vorselin-report line for line for each date, and so does the square', async () => {
    const page = await openPage();
    for (const date of Dates) {
      await page.goto(`${PageUrl}?date=${encodeURIComponent(date)}&today=${Today}`);
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '--', date]), date);
      assert.deepEqual(await reportLines(page, 'square'), cliLines(['--square', '--', date]), date);
    }
    await page.close();
  });

  test('starts its plans on the given today, in either form, and on the local date without one', async () => {
    const page = await openPage();
    for (const [today, cliToday] of [
      ['2023-12-20', '2023-12-20'], // the 31 days run into the next year
      ['28.02.2024', '2024-02-28'], // through a leap day
    ]) {
      await page.goto(`${PageUrl}?date=29.12.1975&today=${today}`);
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      assert.deepEqual(await reportLines(page), cliLines(['--today', cliToday, '29.12.1975']), today);
    }
    await page.goto(`${PageUrl}?date=29.12.1975`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.deepEqual(await reportLines(page), cliLines(['29.12.1975']));
    await page.close();
  });

  test('writes its dates in the browser locale short format', async () => {
    const page = await openPage(`?date=29.12.1975&today=${Today}`, 'en-US');
    const lines = await reportLines(page);
    assert.deepEqual(lines, cliLines(['--today', Today, '29.12.1975'], 'en_US.UTF-8'));
    assert.ok(lines.some((line) => line.includes('3/15/24')), 'an en-US short date');
    await page.close();
  });

  test('names a today that is not a calendar date and plans from the real one', async () => {
    const page = await openPage('?date=29.12.1975&today=2024-02-30');
    assert.deepEqual(await reportLines(page), cliLines(['29.12.1975']));
    assert.match(await page.$eval('#notice', (e) => e.textContent), /today.*«2024-02-30»/);
    await page.close();
  });

  test('looks like the view: fixed-width face, indent, centred dark-blue bold headings, green stars', async () => {
    const page = await openPage(`?date=29.12.1975&today=${Today}`);
    const look = await page.evaluate(() => {
      const style = (e) => getComputedStyle(e);
      const lines = [...document.querySelectorAll('#report > .line')];
      const heading = document.querySelector('#report > .heading');
      const stars = document.querySelector('#report .stars');
      return {
        family: style(lines[3]).fontFamily,
        size: style(lines[3]).fontSize,
        indent: style(lines[3]).paddingLeft,
        headingAlign: style(heading).textAlign,
        headingColor: style(heading).color,
        headingWeight: style(heading).fontWeight,
        headingText: heading.textContent,
        stars: stars.textContent,
        starsColor: style(stars).color,
        labelColor: style(stars.parentElement).color,
        blankHeight: lines[0].getBoundingClientRect().height,
        textHeight: lines[3].getBoundingClientRect().height,
      };
    });
    assert.match(look.family, /^"Courier New"/);
    assert.equal(look.size, '13.3333px'); // 10 pt
    assert.equal(look.indent, '13.3333px');
    assert.equal(look.headingAlign, 'center');
    assert.equal(look.headingColor, 'rgb(0, 0, 154)');
    assert.equal(look.headingWeight, '700');
    assert.equal(look.headingText, ' -----------  ТАРАМОНДА  ----------');
    assert.match(look.stars, /^\*+$/);
    assert.equal(look.starsColor, 'rgb(0, 136, 0)');
    assert.equal(look.labelColor, 'rgb(0, 0, 0)');
    assert.equal(look.blankHeight, look.textHeight);
    await page.screenshot({ path: path.join(outputDir, 'page.png') });
    await page.close();
  });

  test('prints the report alone, in colour, without the page controls', async () => {
    const page = await openPage(`?date=29.12.1975&today=${Today}`);
    await page.emulateMediaType('print');
    const shown = await page.evaluate(() => ({
      controls: getComputedStyle(document.querySelector('.controls')).display,
      square: getComputedStyle(document.getElementById('square')).display,
      border: getComputedStyle(document.getElementById('report')).borderTopWidth,
      colours: getComputedStyle(document.getElementById('report')).printColorAdjust,
    }));
    assert.deepEqual(shown, { controls: 'none', square: 'none', border: '0px', colours: 'exact' });
    const pdf = await page.pdf({ format: 'A4' });
    fs.writeFileSync(path.join(outputDir, 'print.pdf'), pdf);
    assert.equal(Buffer.from(pdf.subarray(0, 5)).toString(), '%PDF-');
    await page.close();
  });
});

describe('the date box', () => {
  // Texts the dialog's parser rejects; the command line must reject each one too.
  const Rejected = ['', '32.12.1975', '0.1.1990', '1.13.1990', '1.1.1889', '29.12.75', 'абв', '1.1'];

  test('takes typed text with Enter or «Рассчет» and writes its report', async () => {
    const page = await openPage(`?today=${Today}`);
    await typeDate(page, ' 1-2-1990 ');
    assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '1-2-1990']));
    // The address now opens this report: a link that can be shared.
    assert.equal(await page.evaluate(() => location.search), `?date=01.02.1990&today=${Today}`);
    await page.$eval('#date', (input) => {
      input.value = '';
    });
    await page.type('#date', '29.12.1975');
    await page.click('#calculate');
    assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '29.12.1975']));
    assert.deepEqual((await pageState(page)).disabled, [false, false, false]);
    await page.close();
  });

  test('leaves the page unchanged on a rejected text', async () => {
    const page = await openPage(`?today=${Today}`);
    const empty = await pageState(page);
    assert.deepEqual(empty.disabled, [true, true, true]);
    await typeDate(page, '32.12.1975');
    assert.deepEqual(await pageState(page), empty);

    await typeDate(page, '29.12.1975');
    const shown = await pageState(page);
    for (const text of Rejected) {
      assert.equal(cliReport(['--today', Today, '--', text]).status, 2, `the command line takes «${text}»`);
      await typeDate(page, text);
      assert.deepEqual(await pageState(page), shown, text);
      assert.notEqual(await page.$eval('#date-error', (e) => e.textContent), '', text);
    }
    await page.close();
  });
});

describe('saving', () => {
  // Waits for a finished download of that name (Chromium renames it when complete).
  async function downloaded(name) {
    const file = path.join(downloads, name);
    for (let i = 0; i < 200 && !fs.existsSync(file); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.ok(fs.existsSync(file), `no download ${name}`);
    return fs.readFileSync(file);
  }

  test('writes the text and the RTF byte for byte as vorselin-report -o', async () => {
    // The RTF names the paper of the locale: A4 in Russia, US Letter in the United States.
    for (const [date, locale, lang] of [
      ['29.12.1975', 'ru-RU', 'ru_RU.UTF-8'],
      ['15.06.2001', 'ru-RU', 'ru_RU.UTF-8'],
      ['01.01.1998', 'en-US', 'en_US.UTF-8'],
    ]) {
      const page = await openPage(`?date=${date}&today=${Today}`, locale);
      for (const [button, extension, format] of [
        ['#save-text', 'txt', 'text'],
        ['#save-rtf', 'rtf', 'rtf'],
      ]) {
        await page.click(button);
        const saved = await downloaded(`Ворселин ${date}.${extension}`);
        const expectedFile = path.join(outputDir, `cli-${date}.${extension}`);
        const run = cliReport(['--today', Today, '--format', format, '-o', expectedFile, date], lang);
        assert.equal(run.status, 0, run.stderr);
        assert.ok(saved.equals(fs.readFileSync(expectedFile)), `${date}.${extension} differs`);
      }
      await page.close();
    }
    const text = fs.readFileSync(path.join(downloads, 'Ворселин 29.12.1975.txt'));
    assert.ok(text.includes(Buffer.from('\r\n')), 'CR LF line ends');
    assert.ok(text.includes(Buffer.from([0xd2, 0xc0, 0xd0, 0xc0])), 'ТАРА in Windows-1251');
  });
});

describe('the page', () => {
  test('is one file under 300 kB', () => {
    assert.ok(fs.statSync(pagePath).size < 300 * 1024, `${fs.statSync(pagePath).size} bytes`);
  });

  test('asks for nothing but itself and reports no errors', () => {
    assert.ok(requests.length > 0);
    const foreign = requests.filter((url) => !url.startsWith(PageUrl) && !url.startsWith('data:') && !url.startsWith('blob:') && url !== 'about:blank');
    assert.deepEqual(foreign, []);
    assert.deepEqual(pageErrors, []);
  });
});
