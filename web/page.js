// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the core: reads the date box, shows the report line by line, hands the
// saved files to the browser. Everything is computed here, offline.
'use strict';

(function () {
  const LineKind = { Plain: 0, Heading: 1, Bar: 2 };
  const ExpectedDate = 'ожидается ДД.ММ.ГГГГ, например 01.01.1998';

  const form = document.getElementById('ask');
  const input = document.getElementById('date');
  const error = document.getElementById('date-error');
  const report = document.getElementById('report');
  const square = document.getElementById('square');
  const saveText = document.getElementById('save-text');
  const saveRtf = document.getElementById('save-rtf');
  const print = document.getElementById('print');

  // The browser's locale writes the dates of the report, as the system's does in the window.
  const shortDate = new Intl.DateTimeFormat(undefined, { dateStyle: 'short' });
  function formatDate(year, month, day) {
    const date = new Date(2000, 0, 1);
    date.setFullYear(year, month - 1, day);
    return shortDate.format(date);
  }

  // The paper the saved RTF names follows the locale's country, as in the program: US Letter
  // in the United States, A4 everywhere else.
  function letterPaper() {
    try {
      const region = new Intl.Locale(shortDate.resolvedOptions().locale).maximize().region;
      return region === 'US' || region === 'UM';
    } catch (e) {
      return false;
    }
  }

  function localToday() {
    const now = new Date();
    return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
  }

  // today= in the address: YYYY-MM-DD or DD.MM.YYYY, a real calendar date.
  function parseToday(text) {
    let m = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(text);
    let year, month, day;
    if (m) {
      [year, month, day] = [m[1], m[2], m[3]].map(Number);
    } else if ((m = /^(\d{1,2})\.(\d{1,2})\.(\d{4})$/.exec(text))) {
      [day, month, year] = [m[1], m[2], m[3]].map(Number);
    } else {
      return null;
    }
    const date = new Date(2000, 0, 1);
    date.setFullYear(year, month - 1, day);
    if (date.getFullYear() !== year || date.getMonth() !== month - 1 || date.getDate() !== day) {
      return null;
    }
    return { year, month, day };
  }

  function twoDigits(n) {
    return String(n).padStart(2, '0');
  }

  function showError(text) {
    input.setAttribute('aria-invalid', 'true');
    error.textContent = text;
  }

  function clearError() {
    input.removeAttribute('aria-invalid');
    error.textContent = '';
  }

  function start(core) {
    const calculate = core.cwrap('VorselinCalculate', 'number', ['string', 'number', 'number', 'number']);
    const lineCount = core.cwrap('VorselinLineCount', 'number', []);
    const lineKind = core.cwrap('VorselinLineKind', 'number', ['number']);
    const lineStars = core.cwrap('VorselinLineStars', 'number', ['number']);
    const lineText = core.cwrap('VorselinLineText', 'string', ['number']);
    const file = core.cwrap('VorselinFile', 'number', ['number', 'number']);
    const fileSize = core.cwrap('VorselinFileSize', 'number', []);
    const squareText = core.cwrap('VorselinSquareText', 'string', []);
    const birthDay = core.cwrap('VorselinBirthDay', 'number', []);
    const birthMonth = core.cwrap('VorselinBirthMonth', 'number', []);
    const birthYear = core.cwrap('VorselinBirthYear', 'number', []);

    const params = new URLSearchParams(location.search);
    const fixedTodayText = params.get('today');
    const fixedToday = fixedTodayText === null ? null : parseToday(fixedTodayText);
    let birthText = '';

    // One element a line; a carriage return inside a text starts a new line, as in the view.
    function render() {
      const lines = document.createDocumentFragment();
      const count = lineCount();
      for (let i = 0; i < count; ++i) {
        const kind = lineKind(i);
        const parts = lineText(i).split('\r');
        parts.forEach((part, j) => {
          const line = document.createElement('div');
          line.className = kind === LineKind.Heading ? 'line heading' : 'line';
          const stars = kind === LineKind.Bar && j === parts.length - 1 ? lineStars(i) : 0;
          if (stars > 0) {
            line.append(part.slice(0, part.length - stars));
            const span = document.createElement('span');
            span.className = 'stars';
            span.textContent = part.slice(part.length - stars);
            line.append(span);
          } else {
            line.textContent = part;
          }
          lines.append(line);
        });
      }
      report.replaceChildren(lines);
      const squareLines = squareText().split('\n');
      squareLines.pop();
      square.replaceChildren(
        ...squareLines.map((text) => {
          const line = document.createElement('div');
          line.className = 'line';
          line.textContent = text;
          return line;
        }),
      );
      birthText = `${twoDigits(birthDay())}.${twoDigits(birthMonth())}.${birthYear()}`;
      document.title = `Ворселин!.. ${birthText}`;
      for (const button of [saveText, saveRtf, print]) {
        button.disabled = false;
      }
    }

    // A rejected text leaves the report, the commands and the address as they were.
    function run(typed) {
      if (fixedTodayText !== null && fixedToday === null) {
        showError(`неверная дата today в адресе: «${fixedTodayText}» — ожидается ГГГГ-ММ-ДД`);
        return false;
      }
      const today = fixedToday || localToday();
      if (!calculate(typed, today.year, today.month, today.day)) {
        showError(ExpectedDate);
        return false;
      }
      clearError();
      render();
      return true;
    }

    function keepInAddress() {
      const shown = new URLSearchParams();
      shown.set('date', birthText);
      if (fixedTodayText !== null) {
        shown.set('today', fixedTodayText);
      }
      try {
        history.replaceState(null, '', `?${shown}`);
      } catch (e) {
        // Some browsers refuse to change the address of a page opened from disk.
      }
    }

    function download(rtf) {
      const pointer = file(rtf ? 1 : 0, letterPaper() ? 1 : 0);
      const bytes = core.HEAPU8.slice(pointer, pointer + fileSize());
      const blob = new Blob([bytes], { type: rtf ? 'application/rtf' : 'text/plain;charset=windows-1251' });
      const url = URL.createObjectURL(blob);
      const link = document.createElement('a');
      link.href = url;
      link.download = `Ворселин ${birthText}.${rtf ? 'rtf' : 'txt'}`;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    form.addEventListener('submit', (event) => {
      event.preventDefault();
      if (run(input.value)) {
        keepInAddress();
      }
      input.focus();
    });
    input.addEventListener('input', clearError);
    saveText.addEventListener('click', () => download(false));
    saveRtf.addEventListener('click', () => download(true));
    print.addEventListener('click', () => window.print());

    const typed = params.get('date');
    if (typed !== null) {
      input.value = typed;
      run(typed);
    } else if (fixedTodayText !== null && fixedToday === null) {
      run('');
    }
    input.focus();
    document.documentElement.dataset.ready = 'true';
  }

  VorselinCore({ formatDate }).then(start, (e) => {
    showError(`не удалось запустить расчёт: ${e}`);
  });
})();
