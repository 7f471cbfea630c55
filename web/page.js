// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the core: reads the date box, shows the report line by line, hands the
// saved files to the browser, and offers the same to scripts as window.Vorselin. Everything
// is computed here, offline.
'use strict';

/*INLINE dates.js*/

/*INLINE calls.js*/

(function () {
  const form = document.getElementById('ask');
  const input = document.getElementById('date');
  const error = document.getElementById('date-error');
  const readAs = document.getElementById('date-read');
  const notice = document.getElementById('notice');
  const announce = document.getElementById('announce');
  const reportCaption = document.getElementById('report-caption');
  const report = document.getElementById('report');
  const square = document.getElementById('square');
  const classical = document.getElementById('classical-square');
  // A save button names its format in the core's table (data-format).
  const saveButtons = [...document.querySelectorAll('button[data-format]')];
  const print = document.getElementById('print');

  // The browser's locale writes the dates of the report, as the system's does in the window
  // (dates.js).
  const formatDate = shortDateWriter(undefined);

  // The paper the saved RTF names follows the locale's country, as in the program: US Letter
  // in the United States, A4 everywhere else.
  function letterPaper() {
    try {
      const region = new Intl.Locale(formatDate.locale).maximize().region;
      return region === 'US' || region === 'UM';
    } catch (e) {
      return false;
    }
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
    // The caller's texts into the core and its own texts out, as the npm package has them
    // (calls.js).
    const { constants, decoder, cString: utf8, shown, localToday, put, calculate, refusal, parseToday, todayOf, textOf, bookOnly, reportText } =
      coreCalls(core);
    const LineKind = constants.lineKinds;

    // The report's look is the core's, as in the window and the RTF.
    const root = document.documentElement.style;
    root.setProperty('--report-family', JSON.stringify(constants.fontFamily));
    root.setProperty('--report-size', `${constants.fontPoints}pt`);
    const styles = constants.lineStyles;
    root.setProperty('--indent', `${styles[LineKind.plain].indentPoints}pt`);
    root.setProperty('--heading', styles[LineKind.heading].color);
    root.setProperty('--stars', styles[LineKind.bar].starsColor);
    input.maxLength = constants.longestText;

    // What the last call handed out, pointer and VorselinOutputSize.
    function output(pointer) {
      return core.HEAPU8.subarray(pointer, pointer + core._VorselinOutputSize());
    }

    const params = new URLSearchParams(location.search);
    let fixedTodayText = params.get('today');
    let fixedToday = fixedTodayText === null ? null : parseToday(fixedTodayText);
    if (fixedTodayText !== null && fixedToday === null) {
      // A today that cannot be read is named and left out: the page works on the real one.
      notice.textContent = `неверная дата today в адресе: ${shown(fixedTodayText)} — ${constants.expectedToday}; планы считаются от сегодняшней даты`;
      fixedTodayText = null;
    }
    const pageToday = () => fixedToday || localToday();
    let shownText = null; // the text of the report on the page
    const commands = [...saveButtons, print];
    let birthText = '';

    // One element a line; a carriage return inside a text starts a new line, as in the view.
    // A blank line holds a line break, so that a copy of the report keeps it.
    function line(tag, className, text) {
      const element = document.createElement(tag);
      element.className = className;
      if (text === '') {
        element.append(document.createElement('br'));
      } else {
        element.textContent = text;
      }
      return element;
    }

    // A heading as it reads: the dashes around its words are drawn, not said. The text, and
    // so a copy of it, stays whole.
    function heading(text) {
      const element = line('h2', 'line heading', '');
      const [, before, words, after] = text.match(/^([\s\-‐-―=*_~]*)(.*?)([\s\-‐-―=*_~]*)$/su);
      if (words === '') {
        element.replaceChildren(text === '' ? document.createElement('br') : text);
        return element;
      }
      const drawn = (part) => {
        const span = document.createElement('span');
        span.setAttribute('aria-hidden', 'true');
        span.textContent = part;
        return span;
      };
      element.replaceChildren(...[before && drawn(before), words, after && drawn(after)].filter(Boolean));
      return element;
    }

    function render() {
      const lines = document.createDocumentFragment();
      const count = core._VorselinLineCount();
      for (let i = 0; i < count; ++i) {
        const kind = core._VorselinLineKind(i);
        const parts = utf8(core._VorselinLineText(i)).split('\r');
        parts.forEach((part, j) => {
          const stars = kind === LineKind.bar && j === parts.length - 1 ? core._VorselinLineStars(i) : 0;
          if (kind === LineKind.heading) {
            lines.append(heading(part));
          } else if (stars > 0) {
            const element = line('div', 'line', part.slice(0, part.length - stars));
            const span = document.createElement('span');
            span.className = 'stars';
            span.textContent = part.slice(part.length - stars);
            element.append(span);
            lines.append(element);
          } else {
            lines.append(line('div', 'line', part));
          }
        });
      }
      report.replaceChildren(lines);
      birthText = utf8(core._VorselinBirthText());
      // The date the report is for, above it: the box may hold more than the date.
      reportCaption.textContent = `Отчёт на дату рождения ${birthText}`;
      showSquare(square, false);
      showSquare(classical, true);
      fitSquares();
      // The tab's and the printed page's title, as the program's PDF is titled.
      document.title = `Ворселин — ${birthText}`;
      announce.textContent = `Показан отчёт для даты ${birthText}`;
      for (const button of commands) {
        button.disabled = false;
      }
    }

    // The page as it opens without a date.
    function clearReport() {
      for (const element of [reportCaption, report, square, classical]) {
        element.replaceChildren();
      }
      document.title = 'Ворселин!..';
      announce.textContent = '';
      for (const button of commands) {
        button.disabled = true;
      }
      shownText = null;
      birthText = '';
    }

    // A square as the core lays it out: its text line by line, the title a heading, and in
    // place of the lines that draw the grid a table of its cells, its sums as the rows' and
    // columns' headers, the diagonals in the corners where they leave it. The grid is the
    // table's borders, which join at any zoom; the lines the grid takes stay with the table
    // for copying (squareCopy).
    const gridLines = new WeakMap();
    function squareElements(layout, id, caption) {
      const elements = [];
      const lines = layout.lines;
      for (let i = 0; i < lines.length; ++i) {
        if (i === layout.gridFirst) {
          const table = squareTable(layout, id, caption);
          gridLines.set(table, lines.slice(layout.gridFirst, layout.gridEnd));
          elements.push(table);
          i = layout.gridEnd - 1;
        } else if (i === 0) {
          elements.push(heading(lines[i]));
        } else {
          elements.push(hanging(lines[i]));
        }
      }
      return elements;
    }
    // A line that a narrow screen wraps goes on under its value, as the lines under it align:
    // after "Первое число   : ", or under the spaces it starts with.
    function hanging(text) {
      const element = line('div', 'line', text);
      const hang = text.match(/^[^:]{1,16}: (?=\S)|^ +(?=\S)/)?.[0].length ?? 0;
      if (hang > 0) {
        element.style.setProperty('--hang', `${hang}ch`);
      }
      return element;
    }
    function cell(tag, className, text) {
      const element = document.createElement(tag);
      if (className) {
        element.className = className;
      }
      if (text !== undefined) {
        element.textContent = text;
      }
      return element;
    }
    // "5 Цель": the sum, then its name; a diagonal's name says which digits it adds.
    function sumCell(tag, sum, diagonal) {
      const element = cell(tag, diagonal ? 'sum diagonal' : 'sum');
      const name = cell('span', 'name', sum.name);
      if (diagonal) {
        // "(3-5-7)" is not broken at its hyphens where the name wraps.
        name.append(' ', cell('span', 'adds', `(${sum.digits})`));
      }
      element.append(cell('span', 'value', sum.value), ' ', name);
      return element;
    }
    function squareTable(layout, id, caption) {
      const table = cell('table', 'grid');
      table.append(cell('caption', 'visually-hidden', caption));
      const rowId = (r) => `${id}-row-${r}`;
      const columnId = (c) => `${id}-column-${c}`;
      const [falling, rising] = layout.diagonals;
      // A diagonal's sum heads the cells it adds, as a row's and a column's do.
      const fallingId = `${id}-falling`;
      const risingId = `${id}-rising`;
      const diagonalCell = (sum, diagonalId) => {
        const th = sumCell('th', sum, true);
        th.id = diagonalId;
        return th;
      };
      if (rising) {
        // 3-5-7 leaves the grid at its top right corner.
        const top = cell('tr', 'corners');
        const blank = cell('td', 'blank');
        blank.colSpan = 3;
        top.append(blank, diagonalCell(rising, risingId));
        const head = cell('thead');
        head.append(top);
        table.append(head);
      }
      const body = cell('tbody');
      layout.cells.forEach((cells, r) => {
        const row = cell('tr');
        cells.forEach((text, c) => {
          const td = cell('td', 'digits');
          const last = cells.length - 1;
          const headers = [
            layout.rows.length ? rowId(r) : '',
            layout.columns.length ? columnId(c) : '',
            falling && r === c ? fallingId : '',
            rising && r + c === last ? risingId : '',
          ].filter(Boolean);
          if (headers.length) {
            td.setAttribute('headers', headers.join(' '));
          }
          if (text === '—') {
            // The dash of an empty cell, read as a word.
            td.append(cell('span', null, text), cell('span', 'visually-hidden', 'нет'));
            td.firstChild.setAttribute('aria-hidden', 'true');
          } else {
            td.textContent = text;
          }
          row.append(td);
        });
        if (layout.rows.length) {
          const th = sumCell('th', layout.rows[r]);
          th.id = rowId(r);
          th.scope = 'row';
          row.append(th);
        }
        body.append(row);
      });
      table.append(body);
      if (layout.columns.length) {
        const foot = cell('tfoot');
        const row = cell('tr');
        layout.columns.forEach((sum, c) => {
          const th = sumCell('th', sum);
          th.id = columnId(c);
          th.scope = 'col';
          row.append(th);
        });
        // 1-5-9 leaves the grid at its bottom right corner.
        row.append(falling ? diagonalCell(falling, fallingId) : cell('td', 'blank'));
        foot.append(row);
        table.append(foot);
      }
      return table;
    }
    // A square wider than its box is laid out narrow, and if that is not enough its table is
    // made smaller to the box's width: on a phone all of it is in view, nothing to scroll.
    function fitSquare(container) {
      const table = container.querySelector('table');
      if (!table) {
        return;
      }
      const overflow = () => container.scrollWidth - container.clientWidth;
      container.classList.remove('narrow');
      table.style.removeProperty('--fit');
      if (overflow() <= 0) {
        return;
      }
      container.classList.add('narrow');
      const over = overflow();
      if (over > 0) {
        const width = table.getBoundingClientRect().width;
        // Widths in ch follow the type; a little under, for rounding. Type too small to read
        // is no help: below six tenths the square scrolls instead.
        const fit = Math.floor(((width - over) / width) * 1000) / 1000 - 0.005;
        table.style.setProperty('--fit', String(Math.max(fit, 0.6)));
      }
    }
    let fittedWidth = null;
    function fitSquares() {
      fittedWidth = document.documentElement.clientWidth;
      fitSquare(square);
      fitSquare(classical);
    }
    window.addEventListener('resize', () => {
      if (document.documentElement.clientWidth !== fittedWidth) {
        fitSquares();
      }
    });

    function showSquare(container, classicalSquare) {
      const layout = JSON.parse(utf8(core._VorselinSquareLayout(classicalSquare ? 1 : 0)));
      const caption = `${classicalSquare ? 'Классический квадрат' : 'Квадрат по книге'} — ${birthText}`;
      container.replaceChildren(...squareElements(layout, container.id, caption));
    }

    // A copy that takes in a square gives its text as vorselin-report --square prints it: the
    // part of each line selected, and the grid's lines whole where the selection reaches into
    // its table from outside it or holds all of it. A copy of the report alone, or of cells
    // within a table (a cell's digits), is left to the browser.
    const SquareParts = '#report > *, .squares > aside > *';
    function squareCopy(event) {
      const selection = getSelection();
      if (selection.rangeCount === 0 || selection.isCollapsed) {
        return;
      }
      // Firefox keeps a range a cell when cells are selected: from the first to the last.
      const range = selection.getRangeAt(0).cloneRange();
      const last = selection.getRangeAt(selection.rangeCount - 1);
      range.setEnd(last.endContainer, last.endOffset);
      const tables = [...document.querySelectorAll('.squares table')].filter((table) => range.intersectsNode(table));
      if (tables.length === 0) {
        return;
      }
      if (tables.length === 1 && tables[0].contains(range.commonAncestorContainer)) {
        const whole = document.createRange();
        whole.selectNodeContents(tables[0]);
        const all = range.compareBoundaryPoints(Range.START_TO_START, whole) <= 0 && range.compareBoundaryPoints(Range.END_TO_END, whole) >= 0;
        if (!all) {
          return;
        }
      }
      let text = '';
      for (const part of document.querySelectorAll(SquareParts)) {
        if (!range.intersectsNode(part)) {
          continue;
        }
        const grid = gridLines.get(part);
        if (grid) {
          text += grid.map((l) => `${l}\n`).join('');
          continue;
        }
        const whole = document.createRange();
        whole.selectNodeContents(part);
        const taken = whole.cloneRange();
        if (range.compareBoundaryPoints(Range.START_TO_START, whole) > 0) {
          taken.setStart(range.startContainer, range.startOffset);
        }
        const endsInside = range.compareBoundaryPoints(Range.END_TO_END, whole) < 0;
        if (endsInside) {
          taken.setEnd(range.endContainer, range.endOffset);
        }
        text += taken.toString() + (endsInside ? '' : '\n');
      }
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    }
    document.addEventListener('copy', squareCopy);

    // A rejected text leaves the report, the commands and the address as they were.
    function run(typed) {
      if (!calculate(typed, pageToday())) {
        showError(refusal(typed));
        readAs.textContent = '';
        return false;
      }
      clearError();
      shownText = typed;
      render();
      // The date as it was read, where the text held more than the date.
      readAs.textContent = typed.trim() === birthText ? '' : `Принята дата ${birthText}`;
      return true;
    }

    // The date the address names: #DD.MM.YYYY, or else ?date=; null for none. A date typed
    // after # into the address of a report wins over the one before it.
    function addressDate() {
      if (location.hash.length <= 1) {
        return new URLSearchParams(location.search).get('date');
      }
      try {
        return decodeURIComponent(location.hash.slice(1));
      } catch (e) {
        return location.hash.slice(1);
      }
    }

    // The address of the report shown, to share; a new date is a new entry of the history.
    function keepInAddress(push) {
      const kept = new URLSearchParams();
      kept.set('date', birthText);
      if (fixedTodayText !== null) {
        kept.set('today', fixedTodayText);
      }
      const address = `?${kept}`;
      if (location.search === address && location.hash === '') {
        return;
      }
      try {
        history[push ? 'pushState' : 'replaceState'](null, '', address);
      } catch (e) {
        // Some browsers refuse to change the address of a page opened from disk.
      }
      shownAddress = location.href;
    }

    // The report of the date the address names, at the start and after Back or Forward; an
    // address with no date is the page without a report.
    let shownAddress = null;
    function showAddress() {
      if (location.href === shownAddress) {
        return;
      }
      shownAddress = location.href;
      const typed = addressDate();
      if (typed === null) {
        input.value = '';
        clearError();
        readAs.textContent = '';
        clearReport();
        return;
      }
      // The box's limit holds for the address too.
      input.value = typed.slice(0, constants.longestText);
      if (run(input.value)) {
        keepInAddress(false);
      }
    }

    // The bytes vorselin-report -o writes for the current report (a script may have asked
    // the core for others since).
    // The formats come from the core's table: name to its index, suffix and type.
    const formats = constants.formats;
    function fileBytes(text, today, format) {
      if (!calculate(text, today)) {
        return null;
      }
      return output(core._VorselinFile(formats[format].index, letterPaper() ? 1 : 0)).slice();
    }

    function download(format) {
      const bytes = fileBytes(shownText, pageToday(), format);
      const blob = new Blob([bytes], { type: formats[format].type });
      const url = URL.createObjectURL(blob);
      const link = document.createElement('a');
      link.href = url;
      // Two texts of one suffix get two names (data-name-tag), so that neither replaces the other.
      const button = saveButtons.find((b) => b.dataset.format === format);
      const tag = button?.dataset.nameTag ? ` ${button.dataset.nameTag}` : '';
      link.download = `Ворселин ${birthText}${tag}.${formats[format].suffix}`;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    // The script API: each call answers what vorselin-report answers for the same text and
    // today, in the browser's locale; null for a text that is no date. Options are an object,
    // so that more can be added without changing a call. Its texts and options are bounded as
    // the npm package's (calls.js).

    function answer(text, options, make) {
      if (!calculate(textOf(text), todayOf(options))) {
        return null;
      }
      return make();
    }
    window.Vorselin = Object.freeze({
      // vorselin-report --today TODAY -- TEXT
      report(text, options) {
        bookOnly(options);
        return reportText(textOf(text), todayOf(options));
      },
      // vorselin-report --square -- TEXT; with { classical: true }, --classical --square
      square: (text, options) =>
        answer(text, options, () =>
          decoder.decode(output(options?.classical ? core._VorselinClassicalSquareText() : core._VorselinSquareText())),
        ),
      // vorselin-report --numbers -- TEXT; with { classical: true }, --classical --numbers
      numbers: (text, options) =>
        answer(text, options, () =>
          decoder.decode(output(options?.classical ? core._VorselinClassicalNumbersCsv() : core._VorselinNumbersCsv())),
        ),
      // vorselin-report --today TODAY --format FORMAT -o FILE -- TEXT, the file's bytes
      file(text, options) {
        const format = bookOnly(options)?.format ?? 'text';
        if (!Object.hasOwn(formats, format)) {
          throw new RangeError(utf8(core._VorselinUnknownFormat(put(shown(String(format))))));
        }
        return fileBytes(textOf(text), todayOf(options), format);
      },
    });

    // On a touch screen the box keeps no focus after a report, so that the keyboard goes and
    // leaves the report in view; with a mouse or a keyboard the next date can be typed at once.
    let lastPointer = null;
    document.addEventListener('pointerdown', (event) => {
      lastPointer = event.pointerType;
    }, { capture: true, passive: true });
    const touching = () => (lastPointer === null ? matchMedia('(pointer: coarse)').matches : lastPointer === 'touch');
    function focusBox() {
      if (!touching()) {
        input.focus();
      } else if (document.activeElement === input) {
        input.blur();
      }
    }

    form.addEventListener('submit', (event) => {
      event.preventDefault();
      if (run(input.value)) {
        keepInAddress(true);
        focusBox();
      } else {
        // A text to correct keeps the box.
        input.focus();
      }
    });
    input.addEventListener('input', () => {
      clearError();
      readAs.textContent = '';
    });
    for (const button of saveButtons) {
      button.addEventListener('click', () => download(button.dataset.format));
    }
    print.addEventListener('click', () => window.print());

    showAddress();
    // Back and Forward, and a date typed after # in the address bar.
    window.addEventListener('popstate', showAddress);
    window.addEventListener('hashchange', showAddress);
    focusBox();
    document.documentElement.dataset.ready = 'true';
  }

  // Over http(s) the page installs itself and works offline; from disk there is nothing to
  // install and nothing is asked for.
  if ((location.protocol === 'https:' || location.protocol === 'http:') && 'serviceWorker' in navigator) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    // Installed once: the browser itself looks for a newer worker on each visit.
    if (!navigator.serviceWorker.controller) {
      installWorker().catch(() => {
        // Without it the page works as from disk.
      });
    }
  }

  // The worker's scope is the folder without its slash where the server allows that
  // (Service-Worker-Allowed), so that …/app opens the page offline too; else the folder.
  async function installWorker() {
    const folder = new URL('./', location.href);
    const bare = folder.href.slice(0, -1);
    let options;
    if (folder.pathname !== '/') {
      const allowed = (await fetch('sw.js', { method: 'HEAD', cache: 'no-store' })).headers.get('Service-Worker-Allowed');
      if (allowed !== null && new URL(bare).pathname.startsWith(new URL(allowed, location.href).pathname)) {
        options = { scope: bare };
      }
    }
    await navigator.serviceWorker.register('sw.js', options);
  }

  VorselinCore({ formatDate }).then(start, (e) => {
    showError(`не удалось запустить расчёт: ${e}`);
  });
})();
