// SPDX-License-Identifier: GPL-3.0-or-later
// Vorselin's report, square and numbers for JavaScript: the core compiled to WebAssembly
// (vorselin-core.js, its binary in vorselin-wasm.js), answering exactly what vorselin-report
// prints for the same text. CommonJS, so that require and import (vorselin.mjs) both take it
// and no bundler meets a top-level await.
'use strict';

const VorselinCore = require('./vorselin-core.js');
const wasmBase64 = require('./vorselin-wasm.js');

/*INLINE dates.js*/

/*INLINE calls.js*/

// Node.js (and the runtimes that take its modules) compiles the small binary at once, so the
// functions answer from the first call; a browser compiles it while the page goes on
// (synchronous compiling there is for tiny modules only), and ready says when it is done.
const isNode = typeof process === 'object' && process !== null && typeof process.versions?.node === 'string';

// The plans' dates as vorselin-report writes them where it runs: under the locale that LC_ALL,
// LC_TIME or LANG names, as the C library reads them; in the C locale, or one it does not
// know, as 15 Mar 2024. In a browser, the runtime's locale.
const MonthNames = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
function cLocaleDate(year, month, day) {
  return `${day} ${MonthNames[month - 1]} ${String(year).padStart(4, '0')}`;
}
cLocaleDate.locale = 'C';
function environmentWriter() {
  if (!isNode) {
    return shortDateWriter(undefined);
  }
  const env = process.env;
  const name = env.LC_ALL || env.LC_TIME || env.LANG || 'C';
  const tag = name.replace(/[.@].*$/s, '').replace(/_/g, '-');
  if (tag === 'C' || tag === 'POSIX') {
    return cLocaleDate;
  }
  try {
    const [canonical] = Intl.getCanonicalLocales(tag);
    if (Intl.DateTimeFormat.supportedLocalesOf(canonical, { localeMatcher: 'lookup' }).length > 0) {
      return shortDateWriter(canonical);
    }
  } catch {
    // no BCP 47 tag: as the C locale
  }
  return cLocaleDate;
}

// The writer of the plans' dates; the core keeps the plans of a today until it changes.
let writeDate = null;
const writers = new Map();
// The number the core knows each locale's way of writing dates by: the index of its writer.
const writerNumbers = new Map();
function writerFor(locale, make) {
  let writer = writers.get(locale);
  if (writer === undefined) {
    writer = make();
    writers.set(locale, writer);
    writerNumbers.set(writer, writerNumbers.size);
  }
  return writer;
}
// The default is the core's first (0), in use until a call names a locale; square and numbers
// make the report too, with whatever writer is in use.
writeDate = writerFor(undefined, environmentWriter);

const wasm = Uint8Array.from(atob(wasmBase64), (c) => c.charCodeAt(0));
let core = null;
let calls = null;
const coreModule = {
  wasmBinary: wasm,
  formatDate: (year, month, day, latin) => writeDate(year, month, day, latin),
  instantiateWasm(imports, receive) {
    if (isNode) {
      receive(new WebAssembly.Instance(new WebAssembly.Module(wasm), imports));
    } else {
      WebAssembly.instantiate(wasm, imports).then(
        (made) => receive(made.instance),
        (error) => coreModule.onAbort(error),
      );
    }
    return {};
  },
};
/** Settles once the functions can answer: at once in Node.js, in a browser when compiled. */
const ready = new Promise((resolve, reject) => {
  coreModule.onAbort = reject;
  coreModule.onRuntimeInitialized = () => {
    core = coreModule;
    calls = coreCalls(core);
    resolve();
  };
});
VorselinCore(coreModule);

function started() {
  if (calls === null) {
    throw new Error('vorselin is not ready yet: await ready before the first call');
  }
  return calls;
}

// What the last call handed out, as text.
function output(pointer) {
  return calls.decoder.decode(core.HEAPU8.subarray(pointer, pointer + core._VorselinOutputSize()));
}

// options.locale (a BCP 47 tag) writes the plans' dates; none: as vorselin-report where it runs.
function useLocale(options) {
  const locale = options?.locale ?? undefined;
  // A RangeError for no locale.
  const writer = writerFor(locale, () => shortDateWriter(Intl.getCanonicalLocales(locale)[0]));
  if (writer !== writeDate) {
    writeDate = writer;
    core._VorselinDatesChanged(writerNumbers.get(writer));
  }
}

// options.today as a Date (its local day) or as vorselin-report --today takes it.
function todayFrom(options) {
  const today = options?.today;
  if (!(today instanceof Date)) {
    return calls.todayOf(options);
  }
  const year = today.getFullYear();
  if (!(year >= 1 && year <= 9999)) {
    throw new RangeError(`неверная дата today: ${String(today)} — годы 1–9999`);
  }
  return { year, month: today.getMonth() + 1, day: today.getDate() };
}

// The date of text calculated; false for a text that is no date.
function calculated(text, today) {
  const { calculate, textOf } = started();
  return calculate(textOf(text), today);
}

/** vorselin-report --today TODAY -- TEXT; with { locale: 'ru-RU' }, as under LANG=ru_RU.UTF-8. */
function report(text, options) {
  const { bookOnly, textOf } = started();
  bookOnly(options);
  const typed = textOf(text);
  const today = todayFrom(options);
  useLocale(options);
  return calls.reportText(typed, today);
}

/** report()'s report as its parts, in order; their lines' texts, each with a line feed, joined are its text. */
function reportParts(text, options) {
  const { bookOnly, put, textOf } = started();
  bookOnly(options);
  const typed = textOf(text);
  const today = todayFrom(options);
  useLocale(options);
  const pointer = core._VorselinReportPartsJson(put(typed), today.year, today.month, today.day);
  return pointer === 0 ? null : JSON.parse(output(pointer));
}

/** vorselin-report --square -- TEXT; with { classical: true }, --classical --square. */
function square(text, options) {
  if (!calculated(text, started().localToday())) {
    return null;
  }
  return output(options?.classical ? core._VorselinClassicalSquareText() : core._VorselinSquareText());
}

/** The columns of vorselin-report --numbers -- TEXT as an object; { classical: true }: --classical. */
function numbers(text, options) {
  if (!calculated(text, started().localToday())) {
    return null;
  }
  return JSON.parse(output(core._VorselinNumbersJson(options?.classical ? 1 : 0)));
}

/** vorselin-report --numbers -- TEXT (the CSV); with { classical: true }, --classical --numbers. */
function numbersCsv(text, options) {
  if (!calculated(text, started().localToday())) {
    return null;
  }
  return output(options?.classical ? core._VorselinClassicalNumbersCsv() : core._VorselinNumbersCsv());
}

/** What vorselin-report tells of a text that is no date; null for a date. */
function rejection(text) {
  const { put, textOf } = started();
  const typed = textOf(text);
  if (core._VorselinAccepts(put(typed)) !== 0) {
    return null;
  }
  // The message quotes the text's start only (80 bytes): no more of a long one goes in.
  return output(core._VorselinRejectedMessage(put(typed.slice(0, 128))));
}

/** The package's version, as vorselin-report --version names it. */
const version = '@VERSION@';

module.exports = { ready, report, reportParts, square, numbers, numbersCsv, rejection, version };
