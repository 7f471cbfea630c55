// SPDX-License-Identifier: GPL-3.0-or-later
// The scripts that the page and the npm package share (dates.js, calls.js), put into a script
// where it names them: /*INLINE dates.js*/.
import fs from 'node:fs';
import path from 'node:path';

export function withShared(source, text) {
  return text.replace(/\/\*INLINE ([a-z]+\.js)\*\//g, (_, name) =>
    fs.readFileSync(path.join(source, name), 'utf8').replace("'use strict';\n", ''),
  );
}
