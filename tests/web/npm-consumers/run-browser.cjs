// SPDX-License-Identifier: GPL-3.0-or-later
// node run-browser.cjs BUNDLE: runs the bundle where a browser's globals are and Node.js's are
// not (no process, no require), and prints the report it gives once ready.
const fs = require('node:fs');
const vm = require('node:vm');

const done = (early, text) => {
  if (!/await ready/.test(early ?? '')) {
    throw new Error(`a call before ready did not say so: ${early}`);
  }
  process.stdout.write(text);
};
const { atob, TextEncoder, TextDecoder, WebAssembly, Intl, console } = globalThis;
const failed = (error) => {
  throw new Error(`ready failed: ${error}`);
};
const context = vm.createContext({ atob, TextEncoder, TextDecoder, WebAssembly, Intl, console, done, failed });
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), context);
