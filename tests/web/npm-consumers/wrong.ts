// SPDX-License-Identifier: GPL-3.0-or-later
// What the types refuse: a column of the classical numbers on the book's.
import { numbers } from 'vorselin';

export const row: number | undefined = numbers('29.12.1975')?.Row147;
