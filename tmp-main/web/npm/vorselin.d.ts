// SPDX-License-Identifier: GPL-3.0-or-later
// Types of the package vorselin: the answers are the bytes vorselin-report prints.

export interface ReportOptions {
  /** The first day of the plans, as vorselin-report --today takes it: YYYY-MM-DD or DD.MM.YYYY. Default: the local date. */
  today?: string | null;
  /** A BCP 47 locale whose short date writes the plans' dates ('ru-RU': 15.03.2024). Default: the runtime's. */
  locale?: string | null;
}

export interface SquareOptions {
  /** The classical square that other tools show, instead of the book's. */
  classical?: boolean;
}

/**
 * The report of a typed date of birth (as the program's dialog reads it), as
 * `vorselin-report --today TODAY -- TEXT` prints it; null for a text that is no date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216), or a today or locale that cannot be taken.
 */
export function report(text: string, options?: ReportOptions): string | null;

/**
 * What `vorselin-report --square -- TEXT` (classical: `--classical --square`) prints; null for a text that is no date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216).
 */
export function square(text: string, options?: SquareOptions): string | null;

/**
 * The CSV of `vorselin-report --numbers -- TEXT` (classical: `--classical --numbers`): header and line; null for a text that is no date.
 * @throws RangeError for a text longer than 16 MiB of UTF-16 (length 16,777,216).
 */
export function numbers(text: string, options?: SquareOptions): string | null;

/** The package's version, as vorselin-report --version names it. */
export const version: string;
