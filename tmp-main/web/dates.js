// SPDX-License-Identifier: GPL-3.0-or-later
// The dates of a report as a locale writes them, for the core's Module.formatDate: the page
// and the npm package both take it from here.
'use strict';

// formatDate(year, month, day, latin) for a locale (undefined: the runtime's): its short date,
// always in the Gregorian calendar, whatever the locale's own; with latin, in Latin digits and
// without direction marks, which the core asks for where the locale's digits have no place in
// Windows-1251, as the program does. .locale is the locale resolved.
function shortDateWriter(locale) {
  const dateStyle = { dateStyle: 'short', calendar: 'gregory' };
  const shortDate = new Intl.DateTimeFormat(locale, dateStyle);
  const latinDate = new Intl.DateTimeFormat(locale, { ...dateStyle, numberingSystem: 'latn' });
  const probe = new Date(2000, 0, 1);
  probe.setFullYear(2024, 2, 15);
  // Where the locale writes a four-digit year, a year below 1000 keeps its zeros (0001).
  const fullYear = latinDate.formatToParts(probe).some((part) => part.type === 'year' && part.value.length === 4);
  const formatChar = /\p{Cf}/gu;

  function formatDate(year, month, day, latin) {
    const date = new Date(2000, 0, 1);
    date.setFullYear(year, month - 1, day);
    let text = '';
    for (const part of (latin ? latinDate : shortDate).formatToParts(date)) {
      if (part.type === 'year' && fullYear && /^[0-9]{1,3}$/.test(part.value)) {
        text += part.value.padStart(4, '0');
      } else {
        text += part.value;
      }
    }
    return latin ? text.replace(formatChar, '') : text;
  }
  formatDate.locale = shortDate.resolvedOptions().locale;
  return formatDate;
}
