// SPDX-License-Identifier: GPL-3.0-or-later
// Types of the package vorselin, for require (vorselin.js) and import (vorselin.mjs) alike:
// the answers are the bytes vorselin-report prints.

export interface ReportOptions {
  /**
   * The first day of the plans: a Date (its local day), or text as vorselin-report --today
   * takes it, YYYY-MM-DD or DD.MM.YYYY. Default: the local date.
   */
  today?: Date | string | null;
  /**
   * A BCP 47 locale whose short date writes the plans' dates ('ru-RU': 15.03.2024). Default:
   * as vorselin-report writes them where it runs (Node.js: the locale of LC_ALL, LC_TIME or
   * LANG, 15 Mar 2024 in the C locale); in a browser, the runtime's.
   */
  locale?: string | null;
}

export interface SquareOptions {
  /** The classical square that other tools show, instead of the book's. */
  classical?: boolean;
}

/** The columns of `vorselin-report --numbers`, under the CSV's names. */
export interface Numbers {
  Date: string;
  FirstNumber: number;
  SecondNumber: number;
  DifferenceNumber: number;
  ThirdNumber: number;
  ThirdNegative: 0 | 1;
  FourthNumber: number;
  DigitCounts1: number;
  DigitCounts2: number;
  DigitCounts3: number;
  DigitCounts4: number;
  DigitCounts5: number;
  DigitCounts6: number;
  DigitCounts7: number;
  DigitCounts8: number;
  DigitCounts9: number;
  LivesNumber: number;
  LineSums0: number;
  LineSums1: number;
  LineSums2: number;
  LineSums3: number;
  LineSums4: number;
  LineSums5: number;
}

/** The columns of `vorselin-report --classical --numbers`, under the CSV's names. */
export interface ClassicalNumbers {
  Date: string;
  FirstNumber: number;
  SecondNumber: number;
  ThirdNumber: number;
  FourthNumber: number;
  DigitCounts1: number;
  DigitCounts2: number;
  DigitCounts3: number;
  DigitCounts4: number;
  DigitCounts5: number;
  DigitCounts6: number;
  DigitCounts7: number;
  DigitCounts8: number;
  DigitCounts9: number;
  Row147: number;
  Row258: number;
  Row369: number;
  Column123: number;
  Column456: number;
  Column789: number;
  Diagonal159: number;
  Diagonal357: number;
}

/**
 * Settles once the functions can answer: already in Node.js; in a browser once the
 * WebAssembly is compiled (a call before that throws an Error).
 */
export const ready: Promise<void>;

/**
 * The report of a typed date of birth (as the program's dialog reads it), as
 * `vorselin-report --today TODAY -- TEXT` prints it; null for a text that is no date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216), or a today or locale that cannot be taken.
 */
export function report(text: string, options?: ReportOptions): string | null;

/** A line of a report's part as printed: a bar ends in `stars` green stars (0 for the rest). */
export interface ReportLine {
  text: string;
  kind: 'line' | 'heading' | 'bar';
  stars: number;
}

/**
 * A part of a report: its section and name and the numbers that chose its text by name, as
 * the C++ library's StructuredReport and the JSON lines' "parts" name them, and its lines.
 */
export interface ReportPart {
  section: string;
  part: string;
  values: Record<string, number>;
  lines: ReportLine[];
}

/**
 * The report of report() as its parts, in order (a part may have no lines); their lines'
 * texts, each with a line feed, joined are report()'s text. null for a text that is no date.
 * @throws RangeError as report() does.
 */
export function reportParts(text: string, options?: ReportOptions): ReportPart[] | null;

/**
 * What `vorselin-report --square -- TEXT` (classical: `--classical --square`) prints; null for a text that is no date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216).
 */
export function square(text: string, options?: SquareOptions): string | null;

/**
 * The numbers of `vorselin-report --numbers -- TEXT` (classical: `--classical --numbers`) as an object under the CSV's column names; null for a text that is no date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216).
 */
export function numbers(text: string, options?: { classical?: false }): Numbers | null;
export function numbers(text: string, options: { classical: true }): ClassicalNumbers | null;
export function numbers(text: string, options?: SquareOptions): Numbers | ClassicalNumbers | null;

/**
 * The CSV of `vorselin-report --numbers -- TEXT` (classical: `--classical --numbers`): header and line; null for a text that is no date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216).
 */
export function numbersCsv(text: string, options?: SquareOptions): string | null;

/**
 * What vorselin-report tells of a text that is no date ("дата не распознана: «32.12.1975» — ожидается ДД.ММ.ГГГГ, например 01.01.1998"); null for a date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216).
 */
export function rejection(text: string): string | null;

/** The package's version, as vorselin-report --version names it. */
export const version: string;
