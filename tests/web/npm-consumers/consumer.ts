// SPDX-License-Identifier: GPL-3.0-or-later
// The types as a TypeScript program under --strict meets them; it prints what the command line
// does (tsc: commonjs with node10, bundler; the same as .mts and .cts under nodenext).
import { numbers, rejection, report, reportParts, type Numbers, type ReportPart } from 'vorselin';

declare const process: { stdout: { write(text: string): void } };

const text: string | null = report('29.12.1975', { today: new Date(2024, 2, 15), locale: 'ru-RU' });
const book: Numbers | null = numbers('29.12.1975');
const row: number | undefined = numbers('29.12.1975', { classical: true })?.Row147;
const refused: string | null = rejection('32.12.1975');
const parts: ReportPart[] | null = reportParts('29.12.1975', { today: '2024-03-15', locale: 'ru-RU' });
if (text === null || book === null || row === undefined || refused === null || parts === null) {
  throw new Error('no answer');
}
if (parts.map((part) => part.lines.map((line) => `${line.text}\n`).join('')).join('') !== text) {
  throw new Error('the parts are not the report');
}
process.stdout.write(text);
