// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the npm package: the CommonJS module with what it shares with the page inlined (the
// date writer, the calls into the core) and its ES module face, the core compiled as a
// CommonJS factory, its WebAssembly as a module of its own (base64), the types (one file for
// each face), README and licence; then npm pack.
//
// node make-package.mjs WEB_SOURCE_DIR CORE_JS CORE_WASM VERSION HOMEPAGE LICENSE_TEXT OUTPUT_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { withShared } from '../shared.mjs';

const [source, coreJs, coreWasm, version, homepage, licenseText, output] = process.argv.slice(2);
const npm = path.join(source, 'npm');
const read = (file) => fs.readFileSync(file, 'utf8');
const folder = path.join(output, 'package');
fs.rmSync(folder, { recursive: true, force: true });
fs.mkdirSync(folder, { recursive: true });

const withVersion = (text) => text.replaceAll('@VERSION@', version).replaceAll('@HOMEPAGE@', homepage);
fs.writeFileSync(
  path.join(folder, 'vorselin.js'),
  withShared(source, withVersion(read(path.join(npm, 'vorselin.js')))),
);
fs.copyFileSync(coreJs, path.join(folder, 'vorselin-core.js'));
fs.writeFileSync(
  path.join(folder, 'vorselin-wasm.js'),
  '// SPDX-License-Identifier: GPL-3.0-or-later\n// The core compiled to WebAssembly, in base64.\n' +
    `module.exports = '${fs.readFileSync(coreWasm).toString('base64')}';\n`,
);
fs.writeFileSync(path.join(folder, 'package.json'), withVersion(read(path.join(npm, 'package.json.in'))));
for (const name of ['vorselin.mjs', 'vorselin.d.ts', 'README.md']) {
  fs.copyFileSync(path.join(npm, name), path.join(folder, name));
}
// The same types for import: TypeScript takes a .d.ts beside a CommonJS module as CommonJS.
fs.copyFileSync(path.join(npm, 'vorselin.d.ts'), path.join(folder, 'vorselin.d.mts'));
fs.writeFileSync(
  path.join(folder, 'LICENSE'),
  'Vorselin\nCopyright (C) 2026 The Vorselin developers\n\n' +
    'This program is free software: you can redistribute it and/or modify it under the terms of\n' +
    'the GNU General Public License as published by the Free Software Foundation, either version\n' +
    '3 of the License, or (at your option) any later version. Its text follows.\n\n' +
    read(licenseText),
);
// The tarball beside the folder: vorselin-VERSION.tgz, the only one there.
for (const name of fs.readdirSync(output)) {
  if (/^vorselin-.*\.tgz$/.test(name)) {
    fs.rmSync(path.join(output, name));
  }
}
execFileSync('npm', ['pack', '--silent', '--pack-destination', output], { cwd: folder, stdio: ['ignore', 'ignore', 'inherit'] });
