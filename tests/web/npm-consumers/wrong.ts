// SPDX-License-Identifier: GPL-3.0-or-later
// What the types refuse: a column of the classical numbers on the book's; a line's kind as a number.
import { numbers, reportParts } from 'vorselin';

export const row: number | undefined = numbers('29.12.1975')?.Row147;
export const kind: number | undefined = reportParts('29.12.1975')?.[0]?.lines[0]?.kind;
