// SPDX-License-Identifier: GPL-3.0-or-later
// require, as a CommonJS program takes the package: the functions answer at once.
const { report } = require('vorselin');

process.stdout.write(report('29.12.1975', { today: '2024-03-15', locale: 'ru-RU' }));
