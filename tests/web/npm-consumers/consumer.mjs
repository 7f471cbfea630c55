// SPDX-License-Identifier: GPL-3.0-or-later
// import, as an ES module takes the package, and what esbuild bundles for each format.
import { report } from 'vorselin';

process.stdout.write(report('29.12.1975', { today: '2024-03-15', locale: 'ru-RU' }));
