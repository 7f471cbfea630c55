// SPDX-License-Identifier: GPL-3.0-or-later
// The types as a TypeScript program under --strict meets them; it prints what the command line
// does (tsc: commonjs with node10, bundler; the same as .mts and .cts under nodenext).
import { numbers, rejection, report, type Numbers } from 'vorselin';

declare const process: { stdout: { write(text: string): void } };

const text: string | null = report('29.12.1975', { today: new Date(2024, 2, 15), locale: 'ru-RU' });
const book: Numbers | null = numbers('29.12.1975');
const row: number | undefined = numbers('29.12.1975', { classical: true })?.Row147;
const refused: string | null = rejection('32.12.1975');
if (text === null || book === null || row === undefined || refused === null) {
  throw new Error('no answer');
}
process.stdout.write(text);
