// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the site: the page with its style, the compiled core and its script inlined, under a
// Content-Security-Policy that allows exactly those inline parts, the tab's icon inside it;
// beside it, for a web server, the manifest, the icons and the service worker that keeps them
// offline.
//
// node make-site.mjs SOURCE_DIR CORE_JS HICOLOR_ICONS_DIR OUTPUT_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

import { withShared } from './shared.mjs';

const [source, coreJs, hicolor, output] = process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');

// The comments of the page's script and style are for their sources' readers: the page goes
// without them, some 10 kB lighter. A comment alone on its line takes the line with it.
function cut(text, comments) {
  let kept = '';
  let at = 0;
  for (let [start, end] of comments) {
    const lineStart = text.lastIndexOf('\n', start - 1) + 1;
    if (/^[ \t]*$/.test(text.slice(lineStart, start)) && text[end] === '\n') {
      [start, end] = [lineStart, end + 1];
    }
    kept += text.slice(at, start) + (/\s/.test(text[start - 1] ?? ' ') ? '' : ' ');
    at = end;
  }
  return kept + text.slice(at);
}
function scriptWithoutComments(text) {
  const require = createRequire(import.meta.url);
  let acorn;
  try {
    acorn = require('acorn');
  } catch {
    acorn = require('/usr/share/nodejs/acorn'); // Debian's node-acorn, where NODE_PATH is not set
  }
  const comments = [];
  acorn.parse(text, { ecmaVersion: 'latest', onComment: (block, words, start, end) => comments.push([start, end]) });
  return cut(text, comments);
}
function styleWithoutComments(text) {
  if (/["'][^"'\n]*\/\*/.test(text)) {
    throw new Error('page.css holds /* inside a string');
  }
  return cut(text, [...text.matchAll(/\/\*[\s\S]*?\*\//g)].map((m) => [m.index, m.index + m[0].length]));
}

const parts = {
  'page.css': styleWithoutComments(read(path.join(source, 'page.css'))),
  core: read(coreJs),
  // With what the npm package shares: the date writer and the calls into the core.
  'page.js': scriptWithoutComments(withShared(source, read(path.join(source, 'page.js')))),
};
for (const [name, text] of Object.entries(parts)) {
  if (/<\/(script|style)/i.test(text)) {
    throw new Error(`${name} holds a closing tag and cannot be inlined`);
  }
}
let page = read(path.join(source, 'index.html'));
for (const [name, text] of Object.entries(parts)) {
  page = page.replace(`/*INLINE ${name}*/`, () => text);
}
// The tab's icon: the small pixel-drawn ones, which stay sharp where the picture blurs.
for (const size of [16, 32]) {
  const png = fs.readFileSync(path.join(hicolor, `${size}x${size}/apps/vorselin.png`));
  page = page.replace(`/*INLINE icon-${size}*/`, `data:image/png;base64,${png.toString('base64')}`);
}

const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))].map((m) => hash(m[1]));
// The core reads its WebAssembly from the data: address inside it and instantiates it, hence
// connect-src data: and wasm-unsafe-eval; 'self' for asking the server which scope the service
// worker may take; nothing else runs or loads.
const policy = [
  "default-src 'none'",
  `script-src ${inline('script').join(' ')} 'wasm-unsafe-eval'`,
  "connect-src 'self' data:",
  `style-src ${inline('style').join(' ')}`,
  "img-src 'self' data:",
  "manifest-src 'self'",
  "worker-src 'self'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
page = page.replace('/*INLINE policy*/', policy);

fs.mkdirSync(output, { recursive: true });
fs.writeFileSync(path.join(output, 'index.html'), page);
// The manifest names no id: the app's id is then its start page, in the folder the site is
// served from, so that copies in two folders of one host install as two apps.
fs.copyFileSync(path.join(source, 'manifest.webmanifest'), path.join(output, 'manifest.webmanifest'));
// The manifest's icons: 192 and 512 px, one for a launcher's own shape, and the picture.
const icons = {
  'vorselin-192.png': path.join(source, 'icons/vorselin-192.png'),
  'vorselin-512.png': path.join(source, 'icons/vorselin-512.png'),
  'vorselin-maskable-512.png': path.join(source, 'icons/vorselin-maskable-512.png'),
  'vorselin.svg': path.join(hicolor, 'scalable/apps/vorselin.svg'),
};
for (const [name, file] of Object.entries(icons)) {
  fs.copyFileSync(file, path.join(output, name));
}
const files = ['index.html', 'manifest.webmanifest', ...Object.keys(icons)];
const version = crypto
  .createHash('sha256')
  .update(files.map((name) => fs.readFileSync(path.join(output, name))).reduce((a, b) => Buffer.concat([a, b])))
  .digest('hex')
  .slice(0, 16);
const worker = read(path.join(source, 'sw.js'))
  .replace('/*INLINE version*/', version)
  .replace('/*INLINE files*/', JSON.stringify(files));
fs.writeFileSync(path.join(output, 'sw.js'), worker);
// What an earlier build left and this one does not make would be served and counted too.
for (const name of fs.readdirSync(output)) {
  if (!files.includes(name) && name !== 'sw.js') {
    fs.rmSync(path.join(output, name), { recursive: true });
  }
}
