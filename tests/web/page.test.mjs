// SPDX-License-Identifier: GPL-3.0-or-later
// The web page in headless Chromium and Firefox, checked against vorselin-report: the same
// lines, the same saved bytes, the same dates accepted and rejected, the same answers through
// the script API; and the page as people use it: on a phone, in a dark theme, with a screen
// reader, under its Content-Security-Policy, installed and offline from a web server.
//
// node page.test.mjs PAGE REPORT_PROGRAM [OUTPUT_DIR]
// VORSELIN_BROWSERS=chromium,firefox (the default) chooses the browsers.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [pagePath, reportProgram, outputDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vorselin-web-'))] =
  process.argv.slice(2).map((p) => path.resolve(p));
if (!pagePath || !reportProgram) {
  console.error('usage: node page.test.mjs PAGE REPORT_PROGRAM [OUTPUT_DIR]');
  process.exit(2);
}
fs.mkdirSync(outputDir, { recursive: true });

const Browsers = (process.env.VORSELIN_BROWSERS ?? 'chromium,firefox').split(',').filter(Boolean);
const Today = '2024-03-15';
const PageUrl = pathToFileURL(pagePath).href;
const SiteDir = path.dirname(pagePath);

function findProgram(names) {
  for (const name of names) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) {
      return found.stdout.trim();
    }
  }
  throw new Error(`none of ${names.join(', ')} is on PATH`);
}

// The command line's answer for one set of arguments, in the given locale.
function cliReport(args, lang = 'ru_RU.UTF-8') {
  const run = spawnSync(reportProgram, args, {
    env: { ...process.env, LANG: lang, LC_ALL: lang, LANGUAGE: '' },
    encoding: 'buffer',
    maxBuffer: 64 << 20,
  });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString() };
}

function cliText(args, lang) {
  const run = cliReport(args, lang);
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.toString('utf8');
}

function cliLines(args, lang) {
  const lines = cliText(args, lang).split('\n');
  assert.equal(lines.pop(), '');
  return lines;
}

function cliFile(args, lang) {
  const file = path.join(outputDir, 'cli-file');
  const run = cliReport(['-o', file, ...args], lang);
  assert.equal(run.status, 0, run.stderr);
  return fs.readFileSync(file);
}

// Locales of the browser beside the command line's, with the dates each writes.
const Locales = [
  ['ru-RU', 'ru_RU.UTF-8'], // 15.03.2024
  ['en-US', 'en_US.UTF-8'], // 3/15/24, and US Letter for the RTF
  ['ar-EG', 'ar_EG.UTF-8'], // Arabic digits: Latin ones in the report and the files
  ['fa-IR', 'fa_IR.UTF-8'], // a Persian calendar of its own: the Gregorian one is used
  ['ja-JP', 'ja_JP.UTF-8'], // 2024/03/15
];

const Dates = [
  '29.12.1975',
  '01.01.1998',
  '9.9.1999',
  '29.02.2000',
  '31.02.1990', // a day its month lacks: accepted, as by the dialog
  '1.1.1890',
  '15.06.2001',
  '08.02.2001', // the classical third number below zero
  '31.12.9999',
  '12 . 03 . 1980',
  '7/11/1964',
];

// Texts the dialog's parser rejects; the command line must reject each one too.
const Rejected = ['', '32.12.1975', '0.1.1990', '1.13.1990', '1.1.1889', '29.12.75', 'абв', '1.1'];

// The browser, a context that keeps its downloads in a folder, and the page's own log.
async function launch(kind, { dark = false } = {}) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vorselin-downloads-'));
  // A UTF-8 locale for the file names of the downloads; the page's locale is set per tab.
  const env = { ...process.env, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' };
  let browser;
  let profile = null;
  if (kind === 'chromium') {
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
      executablePath: findProgram(['chromium', 'chromium-browser']),
      ignoreDefaultArgs: true,
      args: [...args, 'about:blank'],
      env,
      protocolTimeout: 120000,
    });
  } else {
    browser = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: findProgram(['firefox-esr', 'firefox']),
      headless: true,
      env,
      protocolTimeout: 120000,
      // 0: the dark theme, as a system set to it asks for
      extraPrefsFirefox: dark ? { 'layout.css.prefers-color-scheme.content-override': 0 } : {},
    });
  }
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  return {
    kind,
    browser,
    context,
    downloads,
    requests: [],
    errors: [],
    violations: [],
    async close() {
      await browser.close();
      for (const dir of [profile, downloads]) {
        if (dir) {
          fs.rmSync(dir, { recursive: true, force: true });
        }
      }
    },
  };
}

async function setLocale(b, page, locale) {
  if (b.kind === 'chromium') {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setLocaleOverride', { locale });
  } else {
    const context = page.mainFrame().browsingContext;
    await context.userContext.browser.session.send('emulation.setLocaleOverride', {
      locale,
      contexts: [context.id],
    });
  }
}

const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 30000 });

// Opens the page with the given address query in a fresh tab, the locale pinned; what it asks
// for, its errors and its policy violations go into the browser's log unless quiet.
async function openPage(b, query = '', { locale = 'ru-RU', url = PageUrl, width = 1280, height = 900, quiet = false, context = b.context } = {}) {
  const page = await context.newPage();
  if (!quiet) {
    page.on('request', (request) => b.requests.push(request.url()));
    page.on('pageerror', (error) => b.errors.push(String(error)));
    page.on('console', (message) => {
      if (message.type() === 'error') {
        b.errors.push(message.text());
      }
    });
  }
  await page.evaluateOnNewDocument(() => {
    window.vorselinViolations = [];
    document.addEventListener('securitypolicyviolation', (e) => {
      window.vorselinViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  await setLocale(b, page, locale);
  await page.setViewport({ width, height });
  await page.goto(url + query, { waitUntil: 'load' });
  await ready(page);
  return page;
}

async function closePage(b, page) {
  b.violations.push(...(await page.evaluate(() => window.vorselinViolations ?? [])));
  await page.close();
}

async function show(page, query) {
  await page.goto(`${PageUrl}${query}`);
  await ready(page);
}

// The lines' texts; a square's table stands for the lines of its grid.
function reportLines(page, id = 'report') {
  return page.$$eval(`#${id} > :not(table)`, (lines) => lines.map((line) => line.textContent));
}

// The lines of a square's text less those its table shows: from the grid's top to its last
// line character.
function textLines(lines) {
  const first = lines.findIndex((line) => line.startsWith('┌'));
  const last = lines.findLastIndex((line) => /[\u2500-\u257f]/.test(line));
  return [...lines.slice(0, first), ...lines.slice(last + 1)];
}

// A square's grid as the command line draws it, as a screen reader should hear it from the
// table: the cells row by row (an empty cell «нет»), the sum and name of each row and column,
// the diagonals from the corners.
function cliGrid(lines) {
  const spaced = (text) => text.trim().replace(/\s+/g, ' ');
  const first = lines.findIndex((line) => line.startsWith('┌'));
  const bottom = lines.findIndex((line) => line.startsWith('└'));
  const rows = lines.slice(first, bottom).filter((line) => line.startsWith('│')).map((line) => {
    const parts = line.split('│');
    return { cells: parts.slice(1, 4).map((cell) => (cell.trim() === '—' ? 'нет' : cell.trim())), header: spaced(parts[4]) };
  });
  const after = (line, corner) => spaced(line.slice(line.lastIndexOf(corner) + 1));
  const diagonals = [after(lines[bottom], '┘'), after(lines[first], '┐')].filter(Boolean);
  const sums = lines[bottom + 1]?.trim().split(/\s+/) ?? [];
  const names = lines.slice(bottom + 2).filter((line) => line.includes('└')).map((line) => spaced(line.slice(line.lastIndexOf('─') + 1))).reverse();
  const columns = names.length === 3 ? sums.map((sum, c) => `${sum} ${names[c]}`) : [];
  return { rows, columns, diagonals };
}

// The table of a square as assistive technology reads it: the text of each cell without what
// is hidden from it, each data cell's headers by their text.
function pageGrid(page, id) {
  return page.evaluate((id) => {
    const table = document.querySelector(`#${id} table`);
    const heard = (e) => {
      const copy = e.cloneNode(true);
      copy.querySelectorAll('[aria-hidden="true"]').forEach((hidden) => hidden.remove());
      return copy.textContent.trim().replace(/\s+/g, ' ');
    };
    const rows = [...table.tBodies[0].rows].map((tr) => ({
      cells: [...tr.cells].filter((c) => c.tagName === 'TD').map(heard),
      header: [...tr.cells].filter((c) => c.tagName === 'TH').map(heard).join(''),
      headers: [...tr.cells].filter((c) => c.tagName === 'TD').map((td) => (td.getAttribute('headers') ?? '').split(' ').filter(Boolean).map((ref) => heard(document.getElementById(ref)))),
      scopes: [...tr.cells].filter((c) => c.tagName === 'TH').map((th) => th.scope),
    }));
    return {
      caption: table.caption?.textContent ?? null,
      rows,
      columns: [...(table.tFoot?.querySelectorAll('th[scope="col"]') ?? [])].map(heard),
      columnScopes: [...(table.tFoot?.querySelectorAll('th:not(.diagonal)') ?? [])].map((th) => th.scope),
      diagonals: [...table.querySelectorAll('.diagonal')].map(heard).sort((a, b) => (a.includes('1-5-9') ? -1 : b.includes('1-5-9') ? 1 : 0)),
    };
  }, id);
}

// What a copy of the whole of an element (the first that the selector finds) hands to the
// clipboard.
function copied(page, selector) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector);
    const range = document.createRange();
    range.selectNodeContents(element);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    const event = new ClipboardEvent('copy', { clipboardData: new DataTransfer(), bubbles: true, cancelable: true });
    const handled = !element.dispatchEvent(event);
    return handled ? event.clipboardData.getData('text/plain') : getSelection().toString();
  }, selector);
}

// A screenshot's pixels: an 8-bit, non-interlaced PNG in grey, RGB or RGBA, as browsers write
// them; brightness(x, y) is 0 (black) to 255 (white), white outside the image.
function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let type = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const name = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') {
      [width, height, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
      assert.ok(body[8] === 8 && body[12] === 0 && [0, 2, 6].includes(type), 'an 8-bit PNG');
    } else if (name === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const corner = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) {
        predicted = left;
      } else if (filter === 2) {
        predicted = up;
      } else if (filter === 3) {
        predicted = (left + up) >> 1;
      } else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + i] = (x + predicted) & 0xff;
    }
  }
  return {
    width,
    height,
    brightness(x, y) {
      if (x < 0 || y < 0 || x >= width || y >= height) {
        return 255;
      }
      const p = y * stride + x * channels;
      return channels === 1 ? pixels[p] : (pixels[p] + pixels[p + 1] + pixels[p + 2]) / 3;
    },
  };
}

// A printout's text, its pages parted by form feeds, and the first page's picture (poppler-utils).
function printed(pdf) {
  const file = path.join(outputDir, 'printed.pdf');
  fs.writeFileSync(file, pdf);
  const run = (program, args) => {
    const done = spawnSync(program, args, { maxBuffer: 64 << 20 });
    assert.equal(done.status, 0, `${program}: ${done.stderr}`);
    return done.stdout;
  };
  const text = run('pdftotext', ['-enc', 'UTF-8', '-layout', file, '-']).toString('utf8');
  run('pdftoppm', ['-png', '-r', '30', '-singlefile', file, file.replace(/\.pdf$/, '')]);
  const picture = decodePng(fs.readFileSync(file.replace(/\.pdf$/, '.png')));
  return { text: text.trimStart(), pages: text.split('\f').filter((page) => page.trim() !== '').length, picture };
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
    disabled: ['save-text', 'save-utf8', 'save-rtf', 'print'].map((id) => document.getElementById(id).disabled),
  }));
}

// Waits for a finished download of that name, reads it and removes it.
async function downloaded(b, name) {
  const file = path.join(b.downloads, name);
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.ok(fs.existsSync(file), `no download ${name}`);
  let bytes = fs.readFileSync(file);
  // Firefox may show the file before it is complete.
  for (let i = 0; i < 20 && bytes.length === 0; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    bytes = fs.readFileSync(file);
  }
  fs.rmSync(file);
  return bytes;
}

// The site from a web server, in any folder, which can be stopped to take the page offline. As
// servers do, it sends a folder's address without its slash on to the folder; in the folders
// named it lets the service worker take that address in (Service-Worker-Allowed).
function serveSite({ widerScope = [] } = {}) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (!url.pathname.endsWith('/') && path.extname(url.pathname) === '') {
      response.writeHead(301, { Location: `${url.pathname}/${url.search}` }).end();
      return;
    }
    const name = path.basename(url.pathname) || 'index.html';
    const file = path.join(SiteDir, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(name)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const folder = path.posix.dirname(url.pathname);
    if (name === 'sw.js' && widerScope.includes(`${folder}/`)) {
      headers['Service-Worker-Allowed'] = folder;
    }
    response.writeHead(200, headers);
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      origin: `http://127.0.0.1:${server.address().port}`,
      stop() {
        server.closeAllConnections();
        return new Promise((done) => server.close(done));
      },
    }));
  });
}

for (const kind of Browsers) {
  describe(kind, () => {
    let b;
    before(async () => {
      b = await launch(kind);
    });
    after(async () => {
      await b?.close();
    });

    describe('the report', () => {
      test('equals vorselin-report line for line for each date, and so do both squares', async () => {
        const page = await openPage(b);
        for (const date of Dates) {
          await show(page, `?date=${encodeURIComponent(date)}&today=${Today}`);
          assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '--', date]), date);
          for (const [id, args, caption] of [
            ['square', ['--square', '--', date], 'Квадрат по книге'],
            ['classical-square', ['--classical', '--square', '--', date], 'Классический квадрат'],
          ]) {
            const lines = cliLines(args);
            assert.deepEqual(await reportLines(page, id), textLines(lines), `${id} ${date}`);
            const grid = await pageGrid(page, id);
            const expected = cliGrid(lines);
            assert.equal(grid.caption, `${caption} — ${lines[0].slice(-10)}`);
            assert.deepEqual(grid.rows.map((r) => r.cells), expected.rows.map((r) => r.cells), `${id} ${date}`);
            assert.deepEqual(grid.rows.map((r) => r.header), expected.rows.map((r) => r.header), `${id} ${date}`);
            assert.deepEqual(grid.columns, expected.columns, `${id} ${date}`);
            assert.deepEqual(grid.diagonals, expected.diagonals, `${id} ${date}`);
            // Each cell is announced with its row's and its column's sum, and a cell on a
            // diagonal with the diagonal's.
            const falling = grid.diagonals.filter((d) => d.includes('1-5-9'));
            const rising = grid.diagonals.filter((d) => d.includes('3-5-7'));
            grid.rows.forEach((row, r) => {
              assert.deepEqual(row.scopes, ['row']);
              row.headers.forEach((headers, c) => {
                const expected = [row.header, grid.columns[c], ...(r === c ? falling : []), ...(r + c === 2 ? rising : [])];
                assert.deepEqual(headers, expected, `${id} ${date} ${r} ${c}`);
              });
            });
            assert.deepEqual(grid.columnScopes, ['col', 'col', 'col']);
          }
        }
        await closePage(b, page);
      });

      test('starts its plans on the given today, taken as --today takes it, and on the local date without one', async () => {
        const page = await openPage(b);
        for (const [today, cliToday] of [
          ['2023-12-20', '2023-12-20'], // the 31 days run into the next year
          ['28.02.2024', '2024-02-28'], // through a leap day
          ['0001-01-01', '0001-01-01'], // the first year, written with its zeros
          ['9999-12-31', '9999-12-31'], // into a year of five digits
        ]) {
          await show(page, `?date=29.12.1975&today=${today}`);
          assert.deepEqual(await reportLines(page), cliLines(['--today', cliToday, '29.12.1975']), today);
        }
        await show(page, '?date=29.12.1975');
        assert.deepEqual(await reportLines(page), cliLines(['29.12.1975']));
        await closePage(b, page);
      });

      test('writes its dates as the command line does in the same locale, in the Gregorian calendar', async () => {
        for (const [locale, lang] of Locales) {
          const page = await openPage(b, `?date=29.12.1975&today=${Today}`, { locale });
          assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '29.12.1975'], lang), locale);
          await closePage(b, page);
        }
        const page = await openPage(b, `?date=29.12.1975&today=${Today}`, { locale: 'fa-IR' });
        const lines = await reportLines(page);
        assert.ok(lines.some((line) => line.includes('2024/3/15')), 'a Gregorian year');
        assert.ok(!lines.some((line) => /1402|1403/.test(line)), 'no Persian year');
        await closePage(b, page);
      });

      test('names a today it cannot read briefly and plans from the real one', async () => {
        // Firefox takes addresses up to 1 MB.
        const long = `2024-03-15<b>\u0007${'9'.repeat(1_000_000)}`;
        for (const today of ['2024-02-30', '2024-3-5', '0000-01-01', long]) {
          // An argument can hold 128 kB at most: the long one is not for the command line.
          if (today !== long) {
            assert.equal(cliReport(['--today', today, '29.12.1975']).status, 2, 'the command line takes it');
          }
          const page = await openPage(b, `?date=29.12.1975&today=${encodeURIComponent(today)}`, { quiet: today === long });
          assert.deepEqual(await reportLines(page), cliLines(['29.12.1975']));
          const notice = await page.$eval('#notice', (e) => e.textContent);
          assert.ok(notice.length < 200, `${notice.length} characters`);
          assert.ok(notice.includes(`«${today.slice(0, 40).replace('\u0007', '?')}`), notice);
          assert.equal(notice.includes('…'), today === long);
          await typeDate(page, '1.2.1990');
          assert.deepEqual(await reportLines(page), cliLines(['1.2.1990']));
          assert.equal(await page.evaluate(() => location.search), '?date=01.02.1990');
          await closePage(b, page);
        }
      });

      test('looks like the view: fixed-width face, indent, centred dark-blue bold headings, green stars', async () => {
        const page = await openPage(b, `?date=29.12.1975&today=${Today}`);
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
            headingSize: style(heading).fontSize,
            headingText: heading.textContent,
            stars: stars.textContent,
            starsColor: style(stars).color,
            labelColor: style(stars.parentElement).color,
            blankHeight: lines[0].getBoundingClientRect().height,
            textHeight: lines[3].getBoundingClientRect().height,
            headingHeight: heading.getBoundingClientRect().height,
          };
        });
        assert.match(look.family, /^"Courier New"/);
        assert.match(look.size, /^13\.333\d*px$/); // 10 pt
        assert.match(look.indent, /^13\.333\d*px$/);
        assert.equal(look.headingAlign, 'center');
        assert.equal(look.headingColor, 'rgb(0, 0, 154)');
        assert.equal(look.headingWeight, '700');
        assert.equal(look.headingSize, look.size);
        assert.equal(look.headingText, ' -----------  ТАРАМОНДА  ----------');
        assert.match(look.stars, /^\*+$/);
        assert.equal(look.starsColor, 'rgb(0, 136, 0)');
        assert.equal(look.labelColor, 'rgb(0, 0, 0)');
        assert.equal(look.blankHeight, look.textHeight);
        assert.equal(look.headingHeight, look.textHeight);
        await page.screenshot({ path: path.join(outputDir, `page-${kind}.png`) });
        await closePage(b, page);
      });

      test('prints the date, the report in colour and both squares, without the page controls', async () => {
        const page = await openPage(b, `?date=29.12.1975&today=${Today}`);
        if (kind === 'chromium') {
          // Print media can be emulated over CDP only.
          await page.emulateMediaType('print');
          const shown = await page.evaluate(() => ({
            controls: getComputedStyle(document.querySelector('.controls')).display,
            caption: getComputedStyle(document.getElementById('report-caption')).display,
            square: getComputedStyle(document.getElementById('square')).display,
            classical: getComputedStyle(document.getElementById('classical-square')).display,
            border: getComputedStyle(document.getElementById('report')).borderTopWidth,
            colours: getComputedStyle(document.getElementById('report')).printColorAdjust,
          }));
          assert.deepEqual(shown, { controls: 'none', caption: 'block', square: 'block', classical: 'block', border: '0px', colours: 'exact' });
        }
        const pdf = await page.pdf({ format: 'A4' });
        fs.writeFileSync(path.join(outputDir, `print-${kind}.pdf`), pdf);
        const { pages, text } = printed(pdf);
        // The date on paper, the report, then the squares on a page of their own.
        assert.ok(text.startsWith('Отчёт на дату рождения 29.12.1975'), text.slice(0, 80));
        const squares = text.indexOf('Квадрат — 29.12.1975');
        assert.ok(squares > text.indexOf('ТАРАМОНДА') && text.lastIndexOf('\f', squares) > text.indexOf('ТАРАМОНДА'), 'the squares after the report, on a new page');
        assert.ok(text.includes('Классический квадрат — 29.12.1975'));
        assert.match(text.slice(squares), /222\s+55/);
        assert.ok(pages >= 2, `${pages} pages`);
        // Titled as the program's PDF (Firefox's printout keeps its title out of sight).
        assert.equal(await page.title(), 'Ворселин — 29.12.1975');
        if (kind === 'chromium') {
          const title = Buffer.from(pdf).toString('latin1').match(/\/Title\s*<FEFF([0-9A-F]+)>/i);
          assert.equal(Buffer.from(title[1], 'hex').swap16().toString('utf16le'), 'Ворселин — 29.12.1975');
        }
        await closePage(b, page);
      });

      test('copies as the command line prints: every line, blank ones included', async () => {
        const page = await openPage(b, `?date=29.12.1975&today=${Today}`);
        for (const [id, args] of [
          ['report', ['--today', Today, '29.12.1975']],
          ['square', ['--square', '29.12.1975']],
          ['classical-square', ['--classical', '--square', '29.12.1975']],
        ]) {
          const text = await copied(page, `#${id}`);
          assert.equal(text.replace(/\n$/, ''), cliText(args).replace(/\n$/, ''), id);
        }
        // Within a table the browser copies: a cell gives its digits, an empty one its dash; the
        // whole table gives the grid's lines.
        const grid = (args) => {
          const lines = cliLines(args);
          return [...lines.slice(lines.findIndex((line) => line.startsWith('┌')), lines.findLastIndex((line) => /[\u2500-\u257f]/.test(line)) + 1), ''].join('\n');
        };
        for (const [selector, expected] of [
          ['#square td.digits:nth-child(1)', '11'],
          ['#square tbody tr:nth-child(2) td.digits', '222'],
          ['#classical-square tbody tr:nth-child(1) td.digits:nth-child(2)', '—'],
          ['#square table', grid(['--square', '29.12.1975'])],
          ['#classical-square table', grid(['--classical', '--square', '29.12.1975'])],
        ]) {
          assert.equal(await copied(page, selector), expected, selector);
        }
        // A part of a square: the lines it touches, the part of its first and last line that is
        // selected, the grid whole.
        const part = await page.evaluate(() => {
          const lines = [...document.querySelectorAll('#classical-square > .line')];
          const table = document.querySelector('#classical-square table');
          const before = lines.filter((line) => line.compareDocumentPosition(table) & Node.DOCUMENT_POSITION_FOLLOWING).at(-2);
          const range = document.createRange();
          range.setStart(before.firstChild, 4);
          range.setEnd(table.querySelector('td.digits').firstChild, 1);
          getSelection().removeAllRanges();
          getSelection().addRange(range);
          const event = new ClipboardEvent('copy', { clipboardData: new DataTransfer(), bubbles: true, cancelable: true });
          document.getElementById('classical-square').dispatchEvent(event);
          return event.clipboardData.getData('text/plain');
        });
        const lines = cliLines(['--classical', '--square', '29.12.1975']);
        const first = lines.findIndex((line) => line.startsWith('┌'));
        const last = lines.findLastIndex((line) => /[\u2500-\u257f]/.test(line));
        assert.equal(part, [lines[first - 2].slice(4), lines[first - 1], ...lines.slice(first, last + 1), ''].join('\n'));
        await closePage(b, page);
      });

      test('draws the squares\' grids as their tables\' borders: every line unbroken on the screen, at any zoom, in either theme', async () => {
        const page = await openPage(b, `?date=29.12.1975&today=${Today}`);
        const themes = kind === 'chromium' ? ['light', 'dark'] : ['light'];
        for (const theme of themes) {
          if (kind === 'chromium') {
            await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
          }
          for (const scale of [1, 1.25, 1.5, 2]) {
            await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: scale });
            for (const id of ['square', 'classical-square']) {
              const table = await page.$(`#${id} table`);
              // The grid's four rows of lines and four columns, in CSS pixels of the window, which
              // holds the whole table.
              const { strokes, width } = await table.evaluate((table) => {
                table.scrollIntoView({ block: 'center' });
                const box = { left: 0, top: 0 };
                const cells = [...table.querySelectorAll('td.digits')].map((td) => td.getBoundingClientRect());
                const left = Math.min(...cells.map((r) => r.left)) - box.left;
                const right = Math.max(...cells.map((r) => r.right)) - box.left;
                const top = Math.min(...cells.map((r) => r.top)) - box.top;
                const bottom = Math.max(...cells.map((r) => r.bottom)) - box.top;
                const found = [];
                // Edges that meet within a fraction of a pixel are one line.
                const edges = (values) => [...new Set(values.map((v) => Math.round(v * 2) / 2))];
                for (const y of edges(cells.flatMap((r) => [r.top - box.top, r.bottom - box.top]))) {
                  found.push({ along: 'x', at: y, from: left, to: right });
                }
                for (const x of edges(cells.flatMap((r) => [r.left - box.left, r.right - box.left]))) {
                  found.push({ along: 'y', at: x, from: top, to: bottom });
                }
                return { strokes: found, width: window.innerWidth };
              });
              assert.equal(strokes.length, 8, JSON.stringify(strokes));
              const image = decodePng(await page.screenshot());
              const ratio = image.width / width;
              // Along each line, some pixel within two CSS pixels of it is dark.
              for (const stroke of strokes) {
                let lightest = 0;
                for (let along = Math.ceil(stroke.from * ratio) + 1; along <= Math.floor(stroke.to * ratio) - 2; ++along) {
                  let darkest = 255;
                  for (let cross = Math.floor((stroke.at - 2) * ratio); cross <= Math.ceil((stroke.at + 2) * ratio); ++cross) {
                    darkest = Math.min(darkest, stroke.along === 'x' ? image.brightness(along, cross) : image.brightness(cross, along));
                  }
                  lightest = Math.max(lightest, darkest);
                }
                assert.ok(lightest < 100, `${id}, ${theme}, zoom ${scale}: the line along ${stroke.along} at ${stroke.at} breaks (a gap of brightness ${lightest})`);
              }
              if (scale === 1.5) {
                await (await page.$(`#${id}`)).screenshot({ path: path.join(outputDir, `${id}-${kind}-${theme}.png`) });
              }
            }
          }
        }
        await closePage(b, page);
      });
    });

    describe('the date box', () => {
      test('takes typed text with Enter or «Рассчет» and writes its report', async () => {
        const page = await openPage(b, `?today=${Today}`);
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
        assert.deepEqual((await pageState(page)).disabled, [false, false, false, false]);
        await closePage(b, page);
      });

      test('shows the date it read above the report, and in the hint where the text held more', async () => {
        const page = await openPage(b, `?today=${Today}`);
        const shown = () =>
          page.evaluate(() => ({
            caption: document.querySelector('h2#report-caption:not(#report *)')?.textContent,
            hint: document.getElementById('date-read').textContent,
            described: document.getElementById('date').getAttribute('aria-describedby').split(' ').includes('date-read'),
            title: document.title,
          }));
        for (const [text, date, hint] of [
          [' 1-2-1990 ', '01.02.1990', true],
          ['1) 29.12.1975', '12.12.1975', true], // the loose reading: 129.12.1975
          ['29.12.1975', '29.12.1975', false],
        ]) {
          await typeDate(page, text);
          assert.deepEqual(await shown(), {
            caption: `Отчёт на дату рождения ${date}`,
            hint: hint ? `Принята дата ${date}` : '',
            described: true,
            title: `Ворселин — ${date}`,
          }, text);
          assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '--', text]), text);
        }
        await typeDate(page, '1) 29.12.1975');
        // Typing again, or a rejected text, leaves no hint about another text.
        await page.type('#date', '0');
        assert.equal((await shown()).hint, '');
        await typeDate(page, '32.12.1975');
        assert.deepEqual(await shown(), { caption: 'Отчёт на дату рождения 12.12.1975', hint: '', described: true, title: 'Ворселин — 12.12.1975' });
        await closePage(b, page);
      });

      test('makes each new date an entry of the history, and takes #DD.MM.YYYY as ?date=', async () => {
        const page = await openPage(b, `?today=${Today}`);
        const state = async () => ({ lines: await reportLines(page), search: await page.evaluate(() => location.search), box: await page.$eval('#date', (i) => i.value) });
        const at = (date) => ({ lines: cliLines(['--today', Today, date]), search: `?date=${date}&today=${Today}`, box: date });
        const empty = { lines: [], search: `?today=${Today}`, box: '' };
        await typeDate(page, '1.2.1990');
        await typeDate(page, '01.02.1990'); // the same date: no new entry
        await typeDate(page, '29.12.1975');
        assert.deepEqual((await state()).search, at('29.12.1975').search);
        for (const [step, want] of [['back', at('01.02.1990')], ['back', empty], ['forward', at('01.02.1990')], ['forward', at('29.12.1975')]]) {
          await page.evaluate((step) => history[step](), step);
          await page.waitForFunction((search) => location.search === search, {}, want.search);
          await page.waitForFunction((box) => document.getElementById('date').value === box, {}, want.box);
          assert.deepEqual(await state(), want, step);
        }
        // A date after # opens its report, typed into the address of an open page too.
        await page.goto(`${PageUrl}?today=${Today}#15.06.2001`);
        await ready(page);
        assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '15.06.2001']));
        await page.evaluate(() => {
          location.hash = '9.9.1999';
        });
        await page.waitForFunction(() => document.getElementById('date').value === '9.9.1999');
        assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '9.9.1999']));
        await closePage(b, page);
      });

      test('leaves the page unchanged on a rejected text', async () => {
        const page = await openPage(b, `?today=${Today}`);
        const empty = await pageState(page);
        assert.deepEqual(empty.disabled, [true, true, true, true]);
        await typeDate(page, '32.12.1975');
        assert.deepEqual(await pageState(page), empty);

        await typeDate(page, '29.12.1975');
        const shown = await pageState(page);
        for (const text of Rejected) {
          assert.equal(cliReport(['--today', Today, '--', text]).status, 2, `the command line takes «${text}»`);
          await typeDate(page, text);
          assert.deepEqual(await pageState(page), shown, text);
          assert.equal(await page.$eval('#date-error', (e) => e.textContent), cliReport(['--', text]).stderr.split(' — ')[1].trim(), text);
        }
        await closePage(b, page);
      });

      test('holds the first 4096 characters of any paste, typed or in the address, and still works', async () => {
        const page = await openPage(b, `?today=${Today}`);
        await page.focus('#date');
        await page.evaluate(() => document.execCommand('insertText', false, `1.2.1990${'7'.repeat(1_400_000)}`));
        assert.equal(await page.$eval('#date', (input) => input.value.length), 4096);
        await page.keyboard.press('Enter');
        assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '1.2.1990']));
        // The date must lie within the first 4096 characters of the address's text too.
        for (const [text, accepted] of [
          [`29.12.1975${'x'.repeat(1_000_000)}`, true],
          [`${'a'.repeat(4086)}29.12.1975`, true],
          [`${'a'.repeat(4087)}29.12.1975`, false],
        ]) {
          await show(page, `?today=${Today}&date=${text}`);
          assert.deepEqual(await reportLines(page), accepted ? cliLines(['--today', Today, '29.12.1975']) : [], text.length);
          assert.ok((await page.evaluate(() => location.href.length)) < 5000 || !accepted);
        }
        await typeDate(page, '9.9.1999');
        assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '9.9.1999']));
        await closePage(b, page);
      });
    });

    describe('saving', () => {
      test('writes the text and the RTF byte for byte as vorselin-report -o, and the UTF-8 text as it prints, in every locale', async () => {
        // The RTF names the paper of the locale: US Letter in the United States, A4 elsewhere.
        for (const [date, [locale, lang]] of [['29.12.1975', Locales[0]], ['15.06.2001', Locales[0]], ...Locales.slice(1).map((l) => ['01.01.1998', l])]) {
          const page = await openPage(b, `?date=${date}&today=${Today}`, { locale });
          // A script's report in between does not change what the page saves.
          assert.notEqual(await page.evaluate(() => window.Vorselin.report('9.9.1999')), null);
          // Each under a name of its own: the two texts do not replace each other.
          for (const [button, name, format] of [
            ['#save-text', `Ворселин ${date}.txt`, 'text'],
            ['#save-utf8', `Ворселин ${date} UTF-8.txt`, 'utf8'],
            ['#save-rtf', `Ворселин ${date}.rtf`, 'rtf'],
          ]) {
            await page.click(button);
            const saved = await downloaded(b, name);
            // The window's UTF-8 text is the report as the command line prints it.
            const expected = format === 'utf8' ? cliReport(['--today', Today, date], lang).stdout : cliFile(['--today', Today, '--format', format, date], lang);
            assert.ok(saved.equals(expected), `${locale} ${name} differs`);
            if (format === 'text') {
              assert.ok(saved.includes(Buffer.from('\r\n')), 'CR LF line ends');
              assert.ok(saved.includes(Buffer.from([0xd2, 0xc0, 0xd0, 0xc0])), 'ТАРА in Windows-1251');
              // The dates are written in Latin digits where the locale's own have no byte.
              const todayText = (await reportLines(page)).join('\n').match(/сегодня - (.*)\):/)[1];
              assert.match(todayText, /^[ -~]+$/, locale);
              assert.ok(saved.includes(Buffer.from(todayText, 'latin1')), locale);
            }
          }
          await closePage(b, page);
        }
      });
    });

    describe('the script API', () => {
      test('answers what vorselin-report prints: report, square, numbers and the files', async () => {
        const page = await openPage(b, '', { locale: 'en-US' });
        for (const date of Dates) {
          const got = await page.evaluate((date, today) => {
            const V = window.Vorselin;
            return {
              report: V.report(date, { today }),
              square: V.square(date),
              numbers: V.numbers(date),
              classicalSquare: V.square(date, { classical: true }),
              classicalNumbers: V.numbers(date, { classical: true }),
              text: Array.from(V.file(date, { today })),
              rtf: Array.from(V.file(date, { today, format: 'rtf' })),
              utf8: Array.from(V.file(date, { today, format: 'utf8' })),
            };
          }, date, Today);
          const lang = 'en_US.UTF-8';
          assert.equal(got.report, cliText(['--today', Today, '--', date], lang), date);
          assert.equal(got.square, cliText(['--square', '--', date], lang), date);
          assert.equal(got.numbers, cliText(['--numbers', '--', date], lang), date);
          assert.equal(got.classicalSquare, cliText(['--classical', '--square', '--', date], lang), date);
          assert.equal(got.classicalNumbers, cliText(['--classical', '--numbers', '--', date], lang), date);
          assert.ok(Buffer.from(got.text).equals(cliFile(['--today', Today, '--', date], lang)), date);
          assert.ok(Buffer.from(got.rtf).equals(cliFile(['--today', Today, '--format', 'rtf', '--', date], lang)), date);
          assert.ok(Buffer.from(got.utf8).equals(cliReport(['--today', Today, '--', date], lang).stdout), date);
        }
        assert.equal(await page.evaluate(() => window.Vorselin.report('29.12.1975')), cliText(['29.12.1975'], 'en_US.UTF-8'));
        // Many reports in a row, as a script asks for them: the same as one run of the command line.
        const many = Array.from({ length: 400 }, (_, i) => `${1 + (i % 31)}.${1 + ((i * 7) % 12)}.${1890 + ((i * 37) % 8110)}`);
        const run = spawnSync(reportProgram, ['--today', Today, '-'], {
          input: many.join('\n'),
          env: { ...process.env, LANG: 'en_US.UTF-8', LC_ALL: 'en_US.UTF-8' },
          encoding: 'utf8',
          maxBuffer: 64 << 20,
        });
        assert.equal(run.status, 0, run.stderr);
        const reports = await page.evaluate((many, today) => many.map((date) => window.Vorselin.report(date, { today })), many, Today);
        assert.equal(reports.join('\f\n'), run.stdout);
        // Any length, as the command line takes it.
        const long = `29.12.1975${'5'.repeat(3_000_000)}`;
        assert.equal(await page.evaluate((t, today) => window.Vorselin.report(t, { today }), long, Today), cliText(['--today', Today, '29.12.1975'], 'en_US.UTF-8'));
        await closePage(b, page);
      });

      test('takes up to 16 MiB of text, refuses more with a RangeError, and keeps working after either', async () => {
        // The core's memory, which never shrinks once grown, seen from its instance.
        const page = await b.context.newPage();
        await page.evaluateOnNewDocument(() => {
          const instantiate = WebAssembly.instantiate;
          WebAssembly.instantiate = async (...args) => {
            const made = await instantiate.apply(WebAssembly, args);
            window.vorselinMemory = Object.values((made.instance ?? made).exports).find((e) => e instanceof WebAssembly.Memory);
            return made;
          };
        });
        await setLocale(b, page, 'ru-RU');
        await page.goto(`${PageUrl}?today=${Today}`);
        await ready(page);
        const memory = () => page.evaluate(() => window.vorselinMemory.buffer.byteLength);
        const before = await memory();
        const Most = 16 << 20;
        const got = await page.evaluate((Most, today) => {
          const V = window.Vorselin;
          const noise = 'ж😀x'.repeat(Most / 4);
          const tries = {
            // The date at the end of nearly the most the page takes; the page hands such a text
            // to the core in parts of 65,536 units, here cut inside surrogate pairs.
            last: V.report(`ab${noise.slice(0, Most - 14)}29.12.1975`, { today }),
            digits: V.numbers(`29.12.1975${'5'.repeat(Most - 10)}`),
          };
          for (const [name, call] of [
            ['report', () => V.report(`29.12.1975 ${'x'.repeat(Most)}`, { today })],
            ['square', () => V.square('x'.repeat(Most + 1))],
            ['file', () => V.file(`29.12.1975${'x'.repeat(Most)}`, { today })],
            ['today', () => V.report('29.12.1975', { today: `2024-03-15${'x'.repeat(Most)}` })],
          ]) {
            try {
              call();
              tries[name] = 'nothing';
            } catch (e) {
              tries[name] = `${e.name}: ${e.message}`;
            }
          }
          tries.after = V.report('29.12.1975', { today });
          return tries;
        }, Most, Today);
        const report = cliText(['--today', Today, '29.12.1975']);
        assert.equal(got.last, report);
        assert.equal(got.digits, cliText(['--numbers', '29.12.1975']));
        assert.match(got.report, /^RangeError: .*16777216/);
        assert.match(got.square, /^RangeError: .*16777216/);
        assert.match(got.file, /^RangeError: .*16777216/);
        assert.match(got.today, /^RangeError: .*today/);
        assert.equal(got.after, report);
        // A long text goes into the core in parts: its memory has not grown.
        assert.equal(await memory(), before);
        await typeDate(page, '1.2.1990');
        assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '1.2.1990']));
        await page.close();
      });

      test('gives null for a text that is no date and refuses a today or a format it cannot take', async () => {
        const page = await openPage(b);
        for (const text of Rejected) {
          assert.equal(cliReport(['--', text]).status, 2, text);
          const got = await page.evaluate((text) => ['report', 'square', 'numbers', 'file'].map((f) => window.Vorselin[f](text)), text);
          assert.deepEqual(got, [null, null, null, null], text);
        }
        for (const [call, error] of [
          [['report', { today: '2024-3-5' }], /RangeError.*today.*«2024-3-5»/],
          [['square', { today: '2024-02-30' }], /RangeError.*«2024-02-30»/],
          [['file', { format: 'pdf' }], /^RangeError: неизвестный формат «pdf» — ожидается text, utf8 или rtf$/],
          // As --classical is refused for a report: the report is the book's only.
          [['report', { classical: true }], /RangeError.*classical/],
          [['file', { classical: true }], /RangeError.*classical/],
        ]) {
          const thrown = await page.evaluate(([name, options]) => {
            try {
              window.Vorselin[name]('29.12.1975', options);
              return 'nothing';
            } catch (e) {
              return `${e.name}: ${e.message}`;
            }
          }, call);
          assert.match(thrown, error);
        }
        await closePage(b, page);
      });
    });

    describe('a phone', () => {
      test('shows the report first, with controls a finger can hit and nothing to scroll sideways', async () => {
        for (const [width, height] of [[360, 740], [600, 900], [880, 900]]) {
          const page = await openPage(b, `?date=29.12.1975&today=${Today}`, { width, height });
          const layout = await page.evaluate(() => ({
            report: (({ top, left }) => ({ top, left }))(document.getElementById('report').getBoundingClientRect()),
            square: (({ top, left }) => ({ top, left }))(document.getElementById('square').getBoundingClientRect()),
            scrollWidth: document.documentElement.scrollWidth,
            controls: [...document.querySelectorAll('button, input')].map((e) => [e.id, e.getBoundingClientRect().height]),
            inputFont: parseFloat(getComputedStyle(document.getElementById('date')).fontSize),
          }));
          // Above it, or beside it on the left.
          const first = layout.report.top < layout.square.top || (layout.report.top === layout.square.top && layout.report.left < layout.square.left);
          assert.ok(first, `${width}: the square before the report ${JSON.stringify(layout)}`);
          assert.ok(layout.scrollWidth <= width, `${width}: ${layout.scrollWidth} px wide`);
          for (const [id, h] of layout.controls) {
            assert.ok(h >= 44, `${width}: ${id} is ${h} px high`);
          }
          assert.ok(layout.inputFont >= 16, `${layout.inputFont} px`);
          if (width === 360) {
            await page.screenshot({ path: path.join(outputDir, `phone-${kind}.png`), fullPage: true });
          }
          await closePage(b, page);
        }
      });

      test('leaves the box after a report from a touch, so that the keyboard goes, and keeps it for a mouse', async () => {
        const page = await openPage(b, `?today=${Today}`, { width: 360, height: 740 });
        const inBox = () => page.evaluate(() => document.activeElement === document.getElementById('date'));
        if (kind === 'chromium') {
          // A phone's screen (pointer: coarse): the page opens without the keyboard over it.
          await page.setViewport({ width: 360, height: 740, hasTouch: true, isMobile: true });
          await page.reload();
          await ready(page);
          assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
          assert.equal(await inBox(), false, 'at the start');
        }
        for (const [how, date, enter, box] of [
          ['touch', '29.12.1975', true, false],
          ['touch', '1.2.1990', false, false],
          ['touch', '32.12.1975', true, true], // a text to correct keeps it
          ['mouse', '15.06.2001', false, true],
          ['mouse', '9.9.1999', true, true],
        ]) {
          await page[how === 'touch' ? 'tap' : 'click']('#date');
          await page.$eval('#date', (input) => {
            input.value = '';
          });
          await page.keyboard.type(date);
          if (enter) {
            await page.keyboard.press('Enter');
          } else {
            await page[how === 'touch' ? 'tap' : 'click']('#calculate');
          }
          await page.waitForFunction((date) => document.getElementById('date').value === date, {}, date);
          assert.equal(await inBox(), box, `${how} ${date}`);
        }
        assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '9.9.1999']));
        await closePage(b, page);
      });

      test('shows the whole of both squares at 320 and 360 px, their sums and names in view, type no smaller than 9 px', async () => {
        // The widest cells and names there are: nine ones, a classical third number below zero.
        for (const date of ['29.12.1975', '11.11.1911', '08.02.2001']) {
          for (const width of [320, 360]) {
            const page = await openPage(b, `?date=${date}&today=${Today}`, { width, height: 740 });
            const found = await page.evaluate(() =>
              [...document.querySelectorAll('.squares > aside')].map((aside) => {
                const box = aside.getBoundingClientRect();
                const table = aside.querySelector('table');
                const out = [...aside.querySelectorAll('.line, td, th')].filter((e) => {
                  const r = e.getBoundingClientRect();
                  return r.width > 0 && (r.left < box.left - 0.5 || r.right > box.right + 0.5);
                });
                return {
                  id: aside.id,
                  hidden: aside.scrollWidth - aside.clientWidth,
                  out: out.map((e) => e.textContent),
                  type: Math.min(...[...table.querySelectorAll('td, th')].map((e) => parseFloat(getComputedStyle(e).fontSize))),
                  sums: [...table.querySelectorAll('th')].map((th) => th.textContent.replace(/\s+/g, ' ').trim()),
                };
              }),
            );
            for (const square of found) {
              const where = `${date} ${width} px ${square.id}`;
              assert.equal(square.hidden, 0, where);
              assert.deepEqual(square.out, [], where);
              assert.ok(square.type >= 9, `${where}: ${square.type} px`);
              assert.ok(square.sums.length >= 6, `${where}: ${square.sums}`);
            }
            if (width === 320 && date === '29.12.1975') {
              await page.screenshot({ path: path.join(outputDir, `phone-320-${kind}.png`), fullPage: true });
            }
            await closePage(b, page);
          }
        }
      });
    });

    describe('the theme', () => {
      // The page in a dark theme, the report's sheet in its own colours.
      async function colours(page) {
        return page.evaluate(() => {
          const style = (selector) => getComputedStyle(document.querySelector(selector));
          return {
            face: style('body').backgroundColor,
            text: style('label').color,
            sheet: style('#report').backgroundColor,
            sheetText: style('#report > .line:nth-child(4)').color,
            heading: style('#report > .heading').color,
          };
        });
      }
      const brightness = (rgb) => {
        const [r, g, b] = rgb.match(/\d+/g).map(Number);
        return (r + g + b) / 3;
      };

      test('follows a dark system theme and keeps the report on its light sheet', async () => {
        const light = await openPage(b, `?date=29.12.1975&today=${Today}`);
        const lightColours = await colours(light);
        await closePage(b, light);
        let dark;
        let page;
        let darkPrint;
        if (kind === 'chromium') {
          page = await openPage(b, `?date=29.12.1975&today=${Today}`);
          await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
          dark = await colours(page);
          darkPrint = await page.pdf({ format: 'A4', printBackground: true });
        } else {
          // Firefox takes the theme from a preference at start.
          const darkBrowser = await launch(kind, { dark: true });
          try {
            page = await openPage(darkBrowser, `?date=29.12.1975&today=${Today}`);
            dark = await colours(page);
            await page.screenshot({ path: path.join(outputDir, `dark-${kind}.png`) });
            darkPrint = await page.pdf({ format: 'A4', printBackground: true });
          } finally {
            await darkBrowser.close();
          }
        }
        assert.ok(brightness(lightColours.face) > 200 && brightness(lightColours.text) < 60, JSON.stringify(lightColours));
        assert.ok(brightness(dark.face) < 60 && brightness(dark.text) > 200, JSON.stringify(dark));
        for (const colours of [lightColours, dark]) {
          assert.equal(colours.sheet, 'rgb(255, 255, 255)');
          assert.equal(colours.sheetText, 'rgb(0, 0, 0)');
          assert.equal(colours.heading, 'rgb(0, 0, 154)');
        }
        // Printed with its backgrounds, the page is white to its edges: the margins too.
        const { picture } = printed(darkPrint);
        for (const [x, y] of [[0, 0], [picture.width - 1, 0], [0, picture.height - 1], [picture.width - 1, picture.height - 1], [picture.width >> 1, 1]]) {
          assert.ok(picture.brightness(x, y) > 250, `dark print at ${x},${y}: ${picture.brightness(x, y)}`);
        }
        if (kind === 'chromium') {
          await page.screenshot({ path: path.join(outputDir, `dark-${kind}.png`) });
          await page.emulateMediaType('print');
          assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(255, 255, 255)');
          await closePage(b, page);
        }
      });
    });

    describe('a screen reader', () => {
      test('finds one h1, the report\'s headings as headings, and hears which report is shown', async () => {
        const page = await openPage(b, `?today=${Today}`);
        assert.equal(await page.evaluate(() => document.querySelectorAll('h1').length), 1);
        const live = await page.$eval('[aria-live="polite"]', (e) => e.textContent);
        assert.equal(live, '');
        await typeDate(page, '29.12.1975');
        const found = await page.evaluate(() => ({
          live: document.querySelector('[aria-live="polite"]').textContent,
          headings: [...document.querySelectorAll('#report h2')].map((h) => h.textContent),
          centred: [...document.querySelectorAll('#report > *')].filter((e) => getComputedStyle(e).textAlign === 'center').length,
          square: document.querySelector('#square h2')?.textContent,
        }));
        assert.match(found.live, /29\.12\.1975/);
        assert.ok(found.headings.includes(' -----------  ТАРАМОНДА  ----------'), found.headings.join('|'));
        assert.ok(found.headings.length >= 3, found.headings.join('|'));
        assert.equal(found.centred, found.headings.length, 'every heading line is a heading');
        assert.equal(found.square, 'Квадрат — 29.12.1975');
        // Heard without the dashes drawn around their words.
        const spoken = await page.$$eval('#report h2', (headings) =>
          headings.map((h) => {
            const copy = h.cloneNode(true);
            copy.querySelectorAll('[aria-hidden="true"]').forEach((hidden) => hidden.remove());
            return copy.textContent;
          }),
        );
        assert.deepEqual(spoken, found.headings.map((h) => h.replace(/^[\s-]+|[\s-]+$/g, '')));
        assert.ok(spoken.includes('ГАРМОНИЯ ЦИФР (Метод Пифагора)'), spoken.join('|'));
        if (kind === 'chromium') {
          const names = [];
          const walk = (node) => {
            if (node.role === 'heading') {
              names.push(node.name);
            }
            (node.children ?? []).forEach(walk);
          };
          walk(await page.accessibility.snapshot());
          for (const heading of spoken) {
            assert.ok(names.includes(heading), `${heading} in ${names.join('|')}`);
          }
          assert.ok(!names.some((name) => /--/.test(name)), names.join('|'));
        }
        await typeDate(page, '1.2.1990');
        assert.match(await page.$eval('[aria-live="polite"]', (e) => e.textContent), /01\.02\.1990/);
        await closePage(b, page);
      });
    });

    describe('axe-core', () => {
      const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
      test('finds nothing at WCAG A and AA on a desktop and on a phone, the squares\' tables included', async () => {
        for (const [width, height] of [[1280, 900], [360, 740]]) {
          const page = await openPage(b, `?date=29.12.1975&today=${Today}`, { width, height });
          await page.evaluate(axeSource);
          const found = await page.evaluate(async () => {
            const result = await window.axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] } });
            // And the tables' and headings' rules that axe runs only when asked.
            const more = await window.axe.run(document, { runOnly: { type: 'rule', values: ['td-has-header', 'empty-heading', 'empty-table-header'] } });
            return {
              violations: [...result.violations, ...more.violations].map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
              tables: [...result.passes, ...more.passes].filter((p) => ['td-headers-attr', 'th-has-data-cells', 'td-has-header'].includes(p.id)).flatMap((p) => p.nodes.map((n) => n.target.join(' '))),
            };
          });
          assert.deepEqual(found.violations, [], `${width} px`);
          // The grid's columns of one width where the screen has room for them.
          if (width === 1280) {
            const columns = await page.$$eval('.squares table', (tables) => tables.map((t) => [...t.querySelectorAll('tbody tr:first-child td.digits')].map((td) => td.getBoundingClientRect().width)));
            for (const widths of columns) {
              assert.ok(Math.max(...widths) - Math.min(...widths) < 1, `${width} px: ${widths}`);
            }
          }
          // The checks of tables ran on both squares.
          for (const id of ['#square', '#classical-square']) {
            assert.ok(found.tables.some((target) => target.startsWith(id)), `${width} px: ${id} ${found.tables}`);
          }
          await closePage(b, page);
        }
      });
    });

    describe('its Content-Security-Policy', () => {
      test('allows nothing but the page\'s own inline parts and its core', async () => {
        const page = await openPage(b, `?date=29.12.1975&today=${Today}`, { quiet: true });
        const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
        assert.match(policy, /default-src 'none'/);
        assert.match(policy, /script-src 'sha256-[^']+' 'sha256-[^']+' 'wasm-unsafe-eval';/);
        assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'|\*/);
        // Injected script and style do not take effect.
        const injected = await page.evaluate(
          () =>
            new Promise((resolve) => {
              const script = document.createElement('script');
              script.textContent = 'window.vorselinInjected = true;';
              document.body.append(script);
              const style = document.createElement('style');
              style.textContent = 'body { background: rgb(1, 2, 3) !important; }';
              document.head.append(style);
              setTimeout(() => resolve({
                script: window.vorselinInjected === true,
                style: getComputedStyle(document.body).backgroundColor === 'rgb(1, 2, 3)',
                violations: window.vorselinViolations.length,
              }), 300);
            }),
        );
        assert.deepEqual(injected, { script: false, style: false, violations: 2 });
        await page.close();
      });
    });

    describe('from a web server', () => {
      test('installs itself in each folder as an app of its own and then reloads and calculates offline', async () => {
        // A folder whose server keeps to the folder, and one that lets the worker take in the
        // folder's address without its slash.
        const site = await serveSite({ widerScope: ['/wide/'] });
        let stopped = false;
        try {
          const pages = [];
          const ids = [];
          for (const folder of ['/app/', '/wide/']) {
            const url = `${site.origin}${folder}index.html`;
            // A private window installs nothing: the browser's own profile.
            const page = await openPage(b, `?today=${Today}`, { url, context: b.browser.defaultBrowserContext() });
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
            const link = await page.$eval('link[rel="manifest"]', (l) => l.href);
            assert.equal(link, new URL('manifest.webmanifest', url).href);
            const manifest = await (await fetch(link)).json();
            assert.equal(manifest.name, 'Ворселин');
            assert.equal(manifest.theme_color, '#00009a');
            // 192 and 512 px, one of them for a launcher's own shape, each the size it says.
            const pngs = manifest.icons.filter((icon) => icon.type === 'image/png');
            assert.deepEqual(pngs.map((icon) => `${icon.sizes} ${icon.purpose ?? 'any'}`), ['192x192 any', '512x512 any', '512x512 maskable']);
            for (const icon of pngs) {
              const png = Buffer.from(await (await fetch(new URL(icon.src, link))).arrayBuffer());
              assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
            }
            if (kind === 'chromium') {
              const cdp = await page.createCDPSession();
              const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
              assert.deepEqual(installabilityErrors, []);
              ids.push((await cdp.send('Page.getAppId')).appId);
            }
            pages.push([folder, page]);
          }
          // The app's id is its folder's: two copies on one host are two apps.
          if (kind === 'chromium') {
            assert.deepEqual(ids, [`${site.origin}/app/index.html`, `${site.origin}/wide/index.html`]);
          }
          await site.stop();
          stopped = true;
          for (const [folder, page] of pages) {
            // The page, the site's folder as links and bookmarks name it, with any query or date;
            // where the server allowed it, the folder without its slash too.
            const addresses = (at) => [
              [`${at}?date=15.06.2001&today=${Today}`, '15.06.2001'],
              [at, null],
              [`${at}?today=${Today}#01.01.1998`, '01.01.1998'],
            ];
            const url = `${site.origin}${folder}index.html`;
            const bare = `${site.origin}${folder.slice(0, -1)}`;
            for (const [address, date] of [
              [`${url}?date=29.12.1975&today=${Today}`, '29.12.1975'],
              ...addresses(`${site.origin}${folder}`),
              ...(folder === '/wide/' ? addresses(bare) : []),
            ]) {
              await page.goto(address);
              await ready(page);
              assert.deepEqual(await reportLines(page), date === null ? [] : cliLines(['--today', Today, date]), address);
              if (address.startsWith(`${bare}?`) || address === bare || address.startsWith(`${bare}#`)) {
                assert.ok(page.url().startsWith(`${bare}/`), page.url());
              }
            }
            await page.goto(`${site.origin}${folder}?today=${Today}`);
            await ready(page);
            await typeDate(page, '1.2.1990');
            assert.deepEqual(await reportLines(page), cliLines(['--today', Today, '1.2.1990']));
            await closePage(b, page);
          }
        } finally {
          if (!stopped) {
            await site.stop();
          }
        }
      });

      test('opened from disk asks for no manifest and no service worker, and the site stays under 300 kB', async () => {
        const page = await openPage(b, `?date=29.12.1975&today=${Today}`);
        assert.deepEqual(await page.evaluate(() => [document.querySelector('link[rel="manifest"]'), navigator.serviceWorker?.controller ?? null]), [null, null]);
        await closePage(b, page);
        const size = fs.readdirSync(SiteDir).reduce((sum, name) => sum + fs.statSync(path.join(SiteDir, name)).size, 0);
        assert.ok(size < 300 * 1024, `${size} bytes`);
        assert.ok(fs.statSync(pagePath).size < 300 * 1024);
      });
    });

    describe('the page', () => {
      test('asks for nothing but itself and reports no errors or policy violations', () => {
        const foreign = b.requests.filter(
          (url) => !url.startsWith(PageUrl) && !url.startsWith('http://127.0.0.1:') && !url.startsWith('data:') && !url.startsWith('blob:') && url !== 'about:blank',
        );
        assert.deepEqual(foreign, []);
        assert.deepEqual(b.errors, []);
        assert.deepEqual(b.violations, []);
      });
    });
  });
}
