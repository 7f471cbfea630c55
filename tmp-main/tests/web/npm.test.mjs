// SPDX-License-Identifier: GPL-3.0-or-later
// The npm package as its users take it: installed from its tarball into a fresh folder, imported
// by name, each answer compared with vorselin-report's (VORSELIN_REPORT names it) on dates
// chosen afresh each run. Run by tests/web/npm-run with node's test runner in that folder.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { test } from 'node:test';

// The core's memory, which never shrinks once grown, seen from its instance as the package
// makes it.
let memory;
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = async (...args) => {
  const made = await instantiate.apply(WebAssembly, args);
  memory ??= Object.values((made.instance ?? made).exports).find((e) => e instanceof WebAssembly.Memory);
  return made;
};
const { numbers, report, square, version } = await import('vorselin');
WebAssembly.instantiate = instantiate;

const program = process.env.VORSELIN_REPORT;
const seed = Math.floor(Math.random() * 2 ** 31);
let state = seed;
const next = (n) => {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state % n;
};
// Most DD.MM.YYYY, some in the dialog's looser forms.
const dates = Array.from({ length: 200 }, (_, i) => {
  const day = 1 + next(31);
  const month = 1 + next(12);
  const year = 1890 + next(8110);
  return i % 5 === 0 ? ` ${day}-${month} / ${year}` : `${String(day).padStart(2, '0')}.${String(month).padStart(2, '0')}.${year}`;
});
const today = `${1990 + next(50)}-${String(1 + next(12)).padStart(2, '0')}-${String(1 + next(28)).padStart(2, '0')}`;
const because = `dates of seed ${seed}, today ${today}`;

function commandLine(lang, ...args) {
  const run = spawnSync(program, [...args, '-'], {
    input: dates.join('\n'),
    env: { ...process.env, LANG: lang, LC_ALL: '' },
    maxBuffer: 1 << 28,
  });
  assert.equal(run.status, 0, String(run.stderr));
  return run.stdout.toString('utf8');
}

test('report is what vorselin-report prints in the locale', () => {
  for (const [locale, lang] of [
    ['ru-RU', 'ru_RU.UTF-8'],
    ['sv-SE', 'sv_SE.UTF-8'],
    ['de-DE', 'de_DE.UTF-8'],
    ['ru-RU', 'ru_RU.UTF-8'], // back again: the plans follow the locale
  ]) {
    const expected = commandLine(lang, '--today', today).split('\f\n');
    assert.deepEqual(
      dates.map((text) => report(text, { today, locale })),
      expected,
      `${locale}, ${because}`,
    );
  }
});

test('square and numbers are what vorselin-report prints', () => {
  for (const classical of [false, true]) {
    const flags = classical ? ['--classical'] : [];
    assert.deepEqual(
      dates.map((text) => square(text, { classical })),
      commandLine('C.UTF-8', ...flags, '--square').split('\f\n'),
      because,
    );
    const [header, ...lines] = commandLine('C.UTF-8', ...flags, '--numbers').trimEnd().split('\n');
    assert.deepEqual(
      dates.map((text) => numbers(text, { classical })),
      lines.map((line) => `${header}\n${line}\n`),
      because,
    );
  }
});

test('a text that is no date gives null', () => {
  for (const text of ['', '32.12.1975', '1.1.1889', 'дата']) {
    assert.equal(report(text, { today }), null);
    assert.equal(square(text), null);
    assert.equal(numbers(text), null);
  }
});

test('options that cannot be taken are named', () => {
  assert.throws(() => report('29.12.1975', { today: '2024-02-30' }), RangeError);
  assert.throws(() => report('29.12.1975', { locale: 'not a locale!' }), RangeError);
  assert.throws(() => report('29.12.1975', { classical: true }), RangeError);
  // Without today, the local date.
  const now = new Date();
  const local = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
  assert.equal(report('29.12.1975', { locale: 'ru-RU' }), report('29.12.1975', { today: local, locale: 'ru-RU' }));
});

test('takes up to 16 MiB of text, refuses more with a RangeError, and keeps working after either', () => {
  const Most = 16 << 20;
  const options = { today, locale: 'ru-RU' };
  const expected = report('29.12.1975', options);
  const before = memory.buffer.byteLength;
  // The date at the end of nearly the most the package takes, which goes into the core in parts
  // of 65,536 units, here cut inside surrogate pairs; and digits after a date, which the core
  // stops reading.
  const noise = 'ж😀x'.repeat(Most / 4);
  assert.equal(report(`ab${noise.slice(0, Most - 14)}29.12.1975`, options), expected);
  assert.equal(numbers(`29.12.1975${'5'.repeat(Most - 10)}`), numbers('29.12.1975'));
  assert.equal(square(`${' '.repeat(Most - 10)}29.12.1975`, { classical: true }), square('29.12.1975', { classical: true }));
  for (const call of [
    () => report(`29.12.1975 ${'x'.repeat(Most)}`, options),
    () => square('x'.repeat(Most + 1)),
    () => numbers(`29.12.1975${'x'.repeat(Most)}`),
  ]) {
    assert.throws(call, { name: 'RangeError', message: /16777216/ });
  }
  assert.throws(() => report('29.12.1975', { today: `2024-03-15${'x'.repeat(Most)}` }), { name: 'RangeError', message: /today/ });
  assert.equal(report('29.12.1975', options), expected);
  // A long text goes into the core in parts: its memory has not grown.
  assert.equal(memory.buffer.byteLength, before);
});

test('the package is one ES module with its types and no dependencies', () => {
  const root = new URL('./node_modules/vorselin/', import.meta.url);
  const manifest = JSON.parse(fs.readFileSync(new URL('package.json', root), 'utf8'));
  assert.equal(manifest.type, 'module');
  assert.equal(manifest.dependencies, undefined);
  assert.equal(manifest.version, version);
  assert.match(String(spawnSync(program, ['--version']).stdout), new RegExp(` ${version.replaceAll('.', '\\.')}\n`));
  const types = fs.readFileSync(new URL(manifest.types, root), 'utf8');
  for (const name of ['report', 'square', 'numbers']) {
    assert.match(types, new RegExp(`export function ${name}\\(`));
  }
  const files = fs.readdirSync(root).sort();
  assert.deepEqual(files, ['LICENSE', 'README.md', 'package.json', 'vorselin-core.js', 'vorselin-wasm.js', 'vorselin.d.ts', 'vorselin.js']);
  assert.match(fs.readFileSync(new URL('LICENSE', root), 'utf8'), /GNU GENERAL PUBLIC LICENSE/);
});
