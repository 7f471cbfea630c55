// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the site: the page with its style, the compiled core and its script inlined, under a
// Content-Security-Policy that allows exactly those inline parts; beside it, for a web
// server, the manifest, the icons and the service worker that keeps them offline.
//
// node make-site.mjs SOURCE_DIR CORE_JS ICON_128 ICON_256 ICON_SVG OUTPUT_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [source, coreJs, icon128, icon256, iconSvg, output] = process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');

const parts = {
  'page.css': read(path.join(source, 'page.css')),
  core: read(coreJs),
  'page.js': read(path.join(source, 'page.js')),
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

const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))].map((m) => hash(m[1]));
// The core reads its WebAssembly from the data: address inside it and instantiates it, hence
// connect-src data: and wasm-unsafe-eval; nothing else runs or loads.
const policy = [
  "default-src 'none'",
  `script-src ${inline('script').join(' ')} 'wasm-unsafe-eval'`,
  'connect-src data:',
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
fs.copyFileSync(path.join(source, 'manifest.webmanifest'), path.join(output, 'manifest.webmanifest'));
const icons = { 'vorselin-128.png': icon128, 'vorselin-256.png': icon256, 'vorselin.svg': iconSvg };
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
