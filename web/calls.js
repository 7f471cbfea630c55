// SPDX-License-Identifier: GPL-3.0-or-later
// A caller's texts and options taken into the core as vorselin-report takes them, within
// bounds, so that no text can break a later call and the memory a large one takes returns:
// the page's script API and the npm package both take them from here.
'use strict';

// The calls into core (a started VorselinCore) that the page and the package share.
function coreCalls(core) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // A NUL-terminated text of the core.
  function cString(pointer) {
    const heap = core.HEAPU8;
    return decoder.decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
  }
  const constants = JSON.parse(cString(core._VorselinConstants()));

  // A text as a message names it: short, without control characters.
  function shown(text) {
    const Longest = 40; // characters
    let cut = '';
    let count = 0;
    for (const char of text) {
      if (++count > Longest) {
        break;
      }
      cut += char;
    }
    cut = cut.replace(/[\u0000-\u001f\u007f-\u009f]/g, '?');
    return `«${cut}${count > Longest ? '…' : ''}»`;
  }

  function localToday() {
    const now = new Date();
    return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
  }

  // A text of up to this many UTF-16 units goes into the core's room at once, a longer one a
  // part at a time.
  const PartUnits = 1 << 16;
  function putWhole(text) {
    const room = text.length * 3;
    const pointer = core._VorselinInput(room);
    return encoder.encodeInto(text, core.HEAPU8.subarray(pointer, pointer + room)).written;
  }
  // The text into the core's room; returns its size in bytes. Of a long text the core keeps
  // only what the date's parse reads, so that its memory does not grow with the text (a part
  // may end inside a surrogate pair: its halves are no digits either).
  function put(text) {
    if (text.length > PartUnits) {
      for (let at = 0; at < text.length; at += PartUnits) {
        if (core._VorselinReadPart(putWhole(text.slice(at, at + PartUnits)), at === 0 ? 1 : 0) === 0) {
          break;
        }
      }
      return core._VorselinPutReadText();
    }
    if (text.length <= 64) {
      // A typed date, mostly ASCII: straight in, without an encoder's view of the memory.
      const pointer = core._VorselinInput(text.length);
      const heap = core.HEAPU8;
      let i = 0;
      for (let c; i < text.length && (c = text.charCodeAt(i)) < 0x80; ++i) {
        heap[pointer + i] = c;
      }
      if (i === text.length) {
        return i;
      }
    }
    return putWhole(text);
  }

  // The report of text's date on today (the plans need it) made in the core; false for a text
  // that is no date.
  function calculate(text, today) {
    return core._VorselinCalculate(put(text), today.year, today.month, today.day) !== 0;
  }

  // Why text is no date, as the window says it: the number out of range, or the form.
  function refusal(text) {
    return cString(core._VorselinRefusal(put(text)));
  }

  // The report of text's date on today as a caller's string, or null for a text that is no
  // date. The core hands it out as numbered pieces (its kept parts): the strings of pieces
  // seen before are joined; the new ones come as one text, decoded once and cut.
  let pieceGeneration = -1;
  let pieceTexts = [];
  function reportText(text, today) {
    const base = core._VorselinReportPieces(put(text), today.year, today.month, today.day);
    if (base === 0) {
      return null;
    }
    const words = core.HEAPU32;
    let at = core._VorselinPieceWords() >> 2;
    if (words[at] !== pieceGeneration) {
      pieceGeneration = words[at];
      pieceTexts = [];
    }
    const count = words[at + 1];
    const fresh = words[at + 2] === 0 ? '' : decoder.decode(core.HEAPU8.subarray(base, base + words[at + 2]));
    at += 3;
    let made = '';
    for (let i = 0; i < count; ++i, at += 3) {
      let piece = pieceTexts[words[at]];
      if (piece === undefined) {
        piece = fresh.slice(words[at + 1], words[at + 1] + words[at + 2]);
        pieceTexts[words[at]] = piece;
      }
      made += piece;
    }
    // The caller gets one string, not the chain of pieces that an engine makes into one only
    // when a character is first read: a search makes it, in one copy of the pieces, and from
    // the last character it reads no more. (Array.prototype.join makes it too, but Firefox
    // grows its buffer as it goes, allocating several times a text: about a fifth slower.)
    if (made.indexOf('\0', made.length - 1) !== -1) {
      throw new Error('a report holds no NUL');
    }
    return made;
  }

  // today as vorselin-report --today takes it, or null.
  function parseToday(text) {
    // Every UTF-16 unit is a byte or more: a longer text is no such date.
    if (text.length > constants.todayTextSize) {
      return null;
    }
    const packed = core._VorselinParseToday(put(text));
    if (packed === 0) {
      return null;
    }
    return { year: Math.floor(packed / 10000), month: Math.floor(packed / 100) % 100, day: packed % 100 };
  }

  // options.today as vorselin-report --today takes it (YYYY-MM-DD or DD.MM.YYYY); none: the
  // local date.
  let lastTodayText;
  let lastToday;
  function todayOf(options) {
    const text = options?.today;
    if (text === undefined || text === null) {
      return localToday();
    }
    if (text !== lastTodayText) {
      const today = parseToday(String(text));
      if (today === null) {
        throw new RangeError(`неверная дата today: ${shown(String(text))} — ${constants.expectedToday}`);
      }
      [lastTodayText, lastToday] = [text, today];
    }
    return lastToday;
  }

  // A caller's text, up to what the core takes safely.
  const MostUnits = 16 << 20;
  function textOf(text) {
    const typed = String(text);
    if (typed.length > MostUnits) {
      throw new RangeError(`текст из ${typed.length} знаков длиннее предела в ${MostUnits} знаков UTF-16`);
    }
    return typed;
  }

  // As the command line refuses --classical for a report: there is no classical report.
  function bookOnly(options) {
    if (options?.classical) {
      throw new RangeError('classical меняет расчёт square или numbers, отчёт всегда по книге');
    }
    return options;
  }

  return Object.freeze({ constants, decoder, cString, shown, localToday, put, calculate, refusal, parseToday, todayOf, textOf, bookOnly, reportText });
}
