// SPDX-License-Identifier: GPL-3.0-or-later
// The npm package as its users take it: installed from its tarball into a fresh folder, imported
// by name, each answer compared with vorselin-report's (VORSELIN_REPORT names it) on dates
// chosen afresh each run. Run by tests/web/npm-run with node's test runner in that folder.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { test } from 'node:test';

// The core's memory, which never shrinks once grown, seen from its instance as the package
// makes it (at once, in Node.js).
let memory;
const Instance = WebAssembly.Instance;
WebAssembly.Instance = function (...args) {
  const made = new Instance(...args);
  memory ??= Object.values(made.exports).find((e) => e instanceof WebAssembly.Memory);
  return made;
};
const { numbers, numbersCsv, ready, rejection, report, reportParts, square, version } = await import('vorselin');
WebAssembly.Instance = Instance;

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

test('reportParts are the JSON lines\' parts, and their lines joined the report', () => {
  for (const [locale, lang] of [['ru-RU', 'ru_RU.UTF-8'], ['de-DE', 'de_DE.UTF-8']]) {
    const objects = commandLine(lang, '--format', 'json', '--today', today).trimEnd().split('\n').map((line) => JSON.parse(line));
    dates.forEach((text, i) => {
      const parts = reportParts(text, { today, locale });
      assert.deepEqual(parts.map(({ section, part, values }) => ({ section, part, values })), objects[i].parts, `${text}, ${because}`);
      const lines = parts.flatMap(({ section, part, lines }) => lines.map(({ kind, text, stars }) =>
        ({ kind, text, ...(kind === 'bar' ? { stars } : {}), section, part })));
      assert.deepEqual(lines, objects[i].lines, `${text}, ${because}`);
      assert.ok(parts.every((p) => p.lines.every((line) => line.kind === 'bar' || line.stars === 0)));
      const joined = parts.map((p) => p.lines.map((line) => `${line.text}\n`).join('')).join('');
      assert.equal(joined, report(text, { today, locale }), `${text}, ${because}`);
    });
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
      dates.map((text) => numbersCsv(text, { classical })),
      lines.map((line) => `${header}\n${line}\n`),
      because,
    );
    // The same columns as an object, the numbers as numbers (as Python's dict).
    const names = header.split(',');
    assert.deepEqual(
      dates.map((text) => numbers(text, { classical })),
      lines.map((line) => Object.fromEntries(line.split(',').map((v, i) => [names[i], i === 0 ? v : Number(v)]))),
      because,
    );
  }
});

test('a text that is no date gives null, and rejection its message as vorselin-report tells it', () => {
  const texts = ['', '32.12.1975', '1.1.1889', 'дата', '29.02.197x', 'x'.repeat(100000), 'ж'.repeat(50)];
  for (const text of texts) {
    assert.equal(report(text, { today }), null);
    assert.equal(reportParts(text, { today }), null);
    assert.equal(square(text), null);
    assert.equal(numbers(text), null);
    assert.equal(numbersCsv(text), null);
    const run = spawnSync(program, ['--square', '--', text], { env: { ...process.env, LANG: 'C.UTF-8' } });
    assert.equal(run.status, 2);
    assert.equal(rejection(text), String(run.stderr).trim().replace(/^vorselin-report: /, ''), text.slice(0, 20));
  }
  for (const text of dates) {
    assert.equal(rejection(text) === null, report(text, { today }) !== null, text);
  }
});

test('ready has settled in Node.js, and today may be a Date', async () => {
  assert.equal(await ready, undefined);
  for (const at of [new Date(2024, 2, 15, 23, 59), new Date(1, 0, 1), new Date(9999, 11, 31)]) {
    at.setFullYear(at.getFullYear()); // years below 100 as they are
    const text = `${String(at.getFullYear()).padStart(4, '0')}-${String(at.getMonth() + 1).padStart(2, '0')}-${String(at.getDate()).padStart(2, '0')}`;
    assert.equal(report('29.12.1975', { today: at, locale: 'ru-RU' }), report('29.12.1975', { today: text, locale: 'ru-RU' }));
  }
  for (const at of [new Date(NaN), new Date(10000, 0, 1), new Date(-5, 0, 1)]) {
    assert.throws(() => report('29.12.1975', { today: at }), RangeError);
  }
});

test('the plans\' dates are written as vorselin-report writes them in the same environment', () => {
  const script = "import('vorselin').then((v) => process.stdout.write(v.report('29.12.1975', { today: process.argv[1] })))";
  for (const env of [{ LANG: 'ru_RU.UTF-8' }, { LANG: 'de_DE.UTF-8' }, { LANG: 'C.UTF-8' }, {}, { LANG: 'C.UTF-8', LC_TIME: 'sv_SE.UTF-8' },
    { LANG: 'en_US.UTF-8', LC_ALL: 'POSIX' }, { LANG: 'xx_YY.UTF-8' }]) {
    const clean = Object.fromEntries(Object.entries(process.env).filter(([name]) => !/^(LANG|LC_)/.test(name)));
    const run = spawnSync(process.execPath, ['-e', script, today], { env: { ...clean, ...env } });
    assert.equal(run.status, 0, String(run.stderr));
    const expected = spawnSync(program, ['--today', today, '29.12.1975'], { env: { ...clean, ...env } });
    assert.equal(String(run.stdout), String(expected.stdout), JSON.stringify(env));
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
  assert.deepEqual(numbers(`29.12.1975${'5'.repeat(Most - 10)}`), numbers('29.12.1975'));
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

test('the package is a CommonJS module with an ES module face, typed each, without dependencies', () => {
  const root = new URL('./node_modules/vorselin/', import.meta.url);
  const manifest = JSON.parse(fs.readFileSync(new URL('package.json', root), 'utf8'));
  assert.equal(manifest.type, 'commonjs');
  assert.deepEqual(manifest.exports['.'], {
    import: { types: './vorselin.d.mts', default: './vorselin.mjs' },
    require: { types: './vorselin.d.ts', default: './vorselin.js' },
  });
  assert.equal(manifest.dependencies, undefined);
  assert.equal(manifest.version, version);
  for (const field of [manifest.homepage, manifest.repository.url, manifest.bugs.url]) {
    assert.match(field, /^(git\+)?https:\/\/[^@]+$/);
  }
  assert.match(String(spawnSync(program, ['--version']).stdout), new RegExp(` ${version.replaceAll('.', '\\.')}\n`));
  const types = fs.readFileSync(new URL(manifest.types, root), 'utf8');
  for (const name of ['report', 'reportParts', 'square', 'numbers', 'numbersCsv', 'rejection']) {
    assert.match(types, new RegExp(`export function ${name}\\(`));
  }
  const files = fs.readdirSync(root).sort();
  assert.deepEqual(files, ['LICENSE', 'README.md', 'package.json', 'vorselin-core.js', 'vorselin-wasm.js', 'vorselin.d.mts', 'vorselin.d.ts', 'vorselin.js', 'vorselin.mjs']);
  assert.match(fs.readFileSync(new URL('LICENSE', root), 'utf8'), /GNU GENERAL PUBLIC LICENSE/);
  assert.match(fs.readFileSync(new URL('README.md', root), 'utf8'), /'wasm-unsafe-eval'/);
});
