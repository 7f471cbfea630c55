// SPDX-License-Identifier: GPL-3.0-or-later
// node npm-browser.mjs BUNDLE EXPECTED: a browser's bundle of the npm package in headless
// Chromium, served with a Content Security Policy: with 'wasm-unsafe-eval' (as the package's
// README says) the report after ready is EXPECTED's bytes, and a call before ready says so;
// with script-src 'self' alone, ready rejects and no report is made.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';

import puppeteer from 'puppeteer-core';

const [bundle, expectedFile] = process.argv.slice(2);
const expected = fs.readFileSync(expectedFile, 'utf8');
const scripts = {
  '/bundle.js': fs.readFileSync(bundle),
  '/done.js': `globalThis.done = (early, text) => { window.result = { early, text }; };
globalThis.failed = (error) => { window.result = { error }; };`,
};
const policies = { '/allowed': "script-src 'self' 'wasm-unsafe-eval'", '/blocked': "script-src 'self'" };
const server = http.createServer((request, response) => {
  if (scripts[request.url] !== undefined) {
    response.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8' });
    response.end(scripts[request.url]);
  } else if (policies[request.url] !== undefined) {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Security-Policy': policies[request.url] });
    response.end('<!doctype html><meta charset="utf-8"><script src="/done.js"></script><script src="/bundle.js"></script>');
  } else {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const chromium = ['chromium', 'chromium-browser'].map((name) => spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' })).find((found) => found.status === 0);
if (chromium === undefined) {
  throw new Error('chromium is not on PATH');
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorselin-npm-chromium-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) {
  args.push('--no-sandbox');
}
const browser = await puppeteer.launch({ executablePath: chromium.stdout.trim(), ignoreDefaultArgs: true, args: [...args, 'about:blank'], protocolTimeout: 60000 });
let failures = 0;
try {
  for (const [url, allowed] of [['/allowed', true], ['/blocked', false]]) {
    const page = await browser.newPage();
    await page.goto(base + url);
    const result = await (await page.waitForFunction(() => window.result, { timeout: 30000 })).jsonValue();
    const fine = allowed
      ? result.text === expected && /await ready/.test(result.early ?? '')
      : typeof result.error === 'string' && result.text === undefined;
    if (!fine) {
      console.error(`FAIL: ${url}: ${JSON.stringify(result).slice(0, 300)}`);
      ++failures;
    }
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
