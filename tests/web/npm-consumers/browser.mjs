// SPDX-License-Identifier: GPL-3.0-or-later
// A browser's bundle: the functions answer once ready has settled, and say so before.
import { ready, report } from 'vorselin';

let early = null;
try {
  report('29.12.1975');
} catch (error) {
  early = error.message;
}
ready.then(
  () => globalThis.done(early, report('29.12.1975', { today: '2024-03-15', locale: 'ru-RU' })),
  (error) => globalThis.failed(String(error)),
);
