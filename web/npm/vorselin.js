// SPDX-License-Identifier: GPL-3.0-or-later
// Vorselin's report, square and numbers for JavaScript: the core compiled to WebAssembly
// (inside vorselin-core.js), answering exactly what vorselin-report prints for the same text.
import VorselinCore from './vorselin-core.js';
import wasmBase64 from './vorselin-wasm.js';

/*INLINE dates.js*/

/*INLINE calls.js*/

// The locale that writes the plans' dates; the core keeps the plans of a today until it changes.
let writeDate = shortDateWriter(undefined);
const writers = new Map([[undefined, writeDate]]);
// The number the core knows each locale's way of writing dates by: the index of its writer.
const writerNumbers = new Map([[writeDate, 0]]);
const core = await VorselinCore({
  wasmBinary: Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0)),
  formatDate: (year, month, day, latin) => writeDate(year, month, day, latin),
});

// The caller's texts into the core within the page's bounds, and the core's texts out (calls.js).
const calls = coreCalls(core);
const { decoder, textOf, todayOf, localToday, calculate, reportText } = calls;

// What the last call handed out, as text.
function output(pointer) {
  return decoder.decode(core.HEAPU8.subarray(pointer, pointer + core._VorselinOutputSize()));
}

// options.locale (a BCP 47 tag) writes the plans' dates; none: the runtime's.
function useLocale(options) {
  const locale = options?.locale ?? undefined;
  let writer = writers.get(locale);
  if (writer === undefined) {
    writer = shortDateWriter(Intl.getCanonicalLocales(locale)[0]); // a RangeError for no locale
    writers.set(locale, writer);
    writerNumbers.set(writer, writerNumbers.size);
  }
  if (writer !== writeDate) {
    writeDate = writer;
    core._VorselinDatesChanged(writerNumbers.get(writer));
  }
}

/** vorselin-report --today TODAY -- TEXT under LANG=ru_RU.UTF-8 with { locale: 'ru-RU' }. */
export function report(text, options) {
  calls.bookOnly(options);
  const typed = textOf(text);
  useLocale(options);
  return reportText(typed, todayOf(options));
}

/** vorselin-report --square -- TEXT; with { classical: true }, --classical --square. */
export function square(text, options) {
  if (!calculate(textOf(text), localToday())) {
    return null;
  }
  return output(options?.classical ? core._VorselinClassicalSquareText() : core._VorselinSquareText());
}

/** vorselin-report --numbers -- TEXT (the CSV); with { classical: true }, --classical --numbers. */
export function numbers(text, options) {
  if (!calculate(textOf(text), localToday())) {
    return null;
  }
  return output(options?.classical ? core._VorselinClassicalNumbersCsv() : core._VorselinNumbersCsv());
}

/** The package's version, as vorselin-report --version names it. */
export const version = '@VERSION@';
