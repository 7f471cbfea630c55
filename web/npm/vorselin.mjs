// SPDX-License-Identifier: GPL-3.0-or-later
// The package as an ES module: the CommonJS module's functions, one core for both.
import vorselin from './vorselin.js';

export const { ready, report, reportParts, square, numbers, numbersCsv, rejection, version } = vorselin;
