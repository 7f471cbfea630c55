// SPDX-License-Identifier: GPL-3.0-or-later
// Vorselin's report, square and numbers for JavaScript: the core compiled to WebAssembly
// (inside vorselin-core.js), answering exactly what vorselin-report prints for the same text.
import VorselinCore from './vorselin-core.js';
import wasmBase64 from './vorselin-wasm.js';

/*INLINE dates.js*/

// The locale that writes the plans' dates; the core keeps the plans of a today until it changes.
let writeDate = shortDateWriter(undefined);
const writers = new Map([[undefined, writeDate]]);
const core = await VorselinCore({
  wasmBinary: Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0)),
  formatDate: (year, month, day, latin) => writeDate(year, month, day, latin),
});

const encoder = new TextEncoder();
const decoder = new TextDecoder();
const constants = JSON.parse(cString(core._VorselinConstants()));

function cString(pointer) {
  const heap = core.HEAPU8;
  return decoder.decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
}

// What the last call handed out, as text.
function output(pointer) {
  return decoder.decode(core.HEAPU8.subarray(pointer, pointer + core._VorselinOutputSize()));
}

// The text into the core's room; returns its size in bytes.
function put(text) {
  const room = text.length * 3;
  const pointer = core._VorselinInput(room);
  return encoder.encodeInto(text, core.HEAPU8.subarray(pointer, pointer + room)).written;
}

// A text in a message: short, without control characters.
function shown(text) {
  const chars = [...text];
  const cut = chars.slice(0, 40).join('').replace(/[\u0000-\u001f\u007f-\u009f]/g, '?');
  return `«${cut}${chars.length > 40 ? '…' : ''}»`;
}

function localToday() {
  const now = new Date();
  return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
}

// options.today as vorselin-report --today takes it (YYYY-MM-DD or DD.MM.YYYY); none: the
// local date.
function todayOf(options) {
  const text = options?.today;
  if (text === undefined || text === null) {
    return localToday();
  }
  const packed = core._VorselinParseToday(put(String(text)));
  if (packed === 0) {
    throw new RangeError(`неверная дата today: ${shown(String(text))} — ${constants.expectedToday}`);
  }
  return { year: Math.floor(packed / 10000), month: Math.floor(packed / 100) % 100, day: packed % 100 };
}

// options.locale (a BCP 47 tag) writes the plans' dates; none: the runtime's.
function useLocale(options) {
  const locale = options?.locale ?? undefined;
  let writer = writers.get(locale);
  if (writer === undefined) {
    writer = shortDateWriter(Intl.getCanonicalLocales(locale)[0]); // a RangeError for no locale
    writers.set(locale, writer);
  }
  if (writer !== writeDate) {
    writeDate = writer;
    core._VorselinDatesChanged();
  }
}

// The report of text's date on today (the plans need it), or false for a text that is no date.
function calculate(text, options) {
  const today = todayOf(options);
  return core._VorselinCalculate(put(String(text)), today.year, today.month, today.day) !== 0;
}

/** vorselin-report --today TODAY -- TEXT under LANG=ru_RU.UTF-8 with { locale: 'ru-RU' }. */
export function report(text, options) {
  if (options?.classical) {
    throw new RangeError('classical меняет расчёт square или numbers, отчёт всегда по книге');
  }
  useLocale(options);
  return calculate(text, options) ? output(core._VorselinReportText()) : null;
}

/** vorselin-report --square -- TEXT; with { classical: true }, --classical --square. */
export function square(text, options) {
  if (!calculate(text, undefined)) {
    return null;
  }
  return output(options?.classical ? core._VorselinClassicalSquareText() : core._VorselinSquareText());
}

/** vorselin-report --numbers -- TEXT (the CSV); with { classical: true }, --classical --numbers. */
export function numbers(text, options) {
  if (!calculate(text, undefined)) {
    return null;
  }
  return output(options?.classical ? core._VorselinClassicalNumbersCsv() : core._VorselinNumbersCsv());
}

/** The package's version, as vorselin-report --version names it. */
export const version = '@VERSION@';
