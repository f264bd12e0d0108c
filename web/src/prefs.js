// Progress for the browser build: every preference is one localStorage entry, written straight
// through. Keys and texts cross as byte strings (one character per byte), so any key the game
// uses comes back exactly as it went in. Entries are "bulwark." + key; a value is "i" and a
// decimal int, or "s" and the text.
//
// Beside the entries: "bulwark!journal" holds a transaction's writes while they are applied
// (one setItem, so it is there whole or not at all; a page closed half way through is finished
// at the next start), "bulwark!backup" the last-good copy of every entry (one item, written
// whole), and "bulwark!corrupt-<time>" the entries found damaged at a start, kept as they were.
Module.bulwarkPrefs = (function () {
  const PREFIX = 'bulwark.';
  const JOURNAL = 'bulwark!journal', BACKUP = 'bulwark!backup', CORRUPT = 'bulwark!corrupt-';
  let storage = null;
  let lastError = '';

  function bytes(ptr, len) {
    let s = '';
    for (let i = 0; i < len; i += 8192)
      s += String.fromCharCode.apply(null, HEAPU8.subarray(ptr + i, ptr + Math.min(len, i + 8192)));
    return s;
  }

  function fail(action, e) {
    const quota = e && (e.name === 'QuotaExceededError' || e.code === 22 || e.code === 1014);
    lastError = action + ': ' + (quota ? 'the browser\'s storage for this page is full' : String(e && e.message || e));
    if (Module.onStorageError) Module.onStorageError(lastError);
    return 0;
  }

  // Finds the store; 0 when the browser refuses storage (disabled, private mode).
  function open() {
    try {
      storage = Module.localStorage || globalThis.localStorage;
      if (!storage) throw new Error('this browser has no local storage');
      const probe = PREFIX + '\u0000probe';
      storage.setItem(probe, '1');
      storage.removeItem(probe);
      finishJournal();
      return 1;
    } catch (e) {
      storage = null;
      lastError = 'the browser refuses to keep progress for this page (' + String(e && e.message || e) + ')';
      return 0;
    }
  }

  // Every stored entry, packed for the C++ side: per entry the key's length (4 bytes, little
  // endian), the key, then the stored text's length and the text. Returns a malloc'ed buffer
  // and writes its size; the caller frees it.
  function load(sizePtr) {
    const parts = [];
    let total = 0;
    for (let i = 0; i < storage.length; ++i) {
      const name = storage.key(i);
      if (name === null || !name.startsWith(PREFIX)) continue;
      const key = name.substring(PREFIX.length), value = storage.getItem(name);
      parts.push(key, value);
      total += 8 + key.length + value.length;
    }
    const ptr = _malloc(Math.max(total, 1));
    let at = ptr;
    const put = (s) => {
      HEAPU8[at] = s.length & 255; HEAPU8[at + 1] = (s.length >> 8) & 255;
      HEAPU8[at + 2] = (s.length >> 16) & 255; HEAPU8[at + 3] = (s.length >>> 24) & 255;
      at += 4;
      for (let k = 0; k < s.length; ++k) HEAPU8[at + k] = s.charCodeAt(k) & 255;
      at += s.length;
    };
    for (const s of parts) put(s);
    HEAP32[sizePtr >> 2] = total;
    return ptr;
  }

  function set(keyPtr, keyLen, valuePtr, valueLen) {
    try {
      storage.setItem(PREFIX + bytes(keyPtr, keyLen), bytes(valuePtr, valueLen));
      return 1;
    } catch (e) {
      return fail('saving progress failed', e);
    }
  }

  function remove(keyPtr, keyLen) {
    try {
      storage.removeItem(PREFIX + bytes(keyPtr, keyLen));
      return 1;
    } catch (e) {
      return fail('removing a saved value failed', e);
    }
  }

  // Removes this game's entries only: the page may share its storage with others.
  function removeAll() {
    try {
      const names = [];
      for (let i = 0; i < storage.length; ++i) {
        const name = storage.key(i);
        if (name !== null && name.startsWith(PREFIX)) names.push(name);
      }
      for (const name of names) storage.removeItem(name);
      return 1;
    } catch (e) {
      return fail('clearing progress failed', e);
    }
  }

  function error(outPtr, outLen) { stringToUTF8(lastError, outPtr, outLen); }

  function entries() {
    const out = {};
    for (let i = 0; i < storage.length; ++i) {
      const name = storage.key(i);
      if (name !== null && name.startsWith(PREFIX)) out[name.substring(PREFIX.length)] = storage.getItem(name);
    }
    return out;
  }

  // Applies [op, key, value] triples: 's' sets, 'r' removes, 'a' removes every entry.
  function apply(ops) {
    // (No destructuring in these files: emscripten's dead-code pass drops its names.)
    for (const o of ops) {
      if (o[0] === 's') storage.setItem(PREFIX + o[1], o[2]);
      else if (o[0] === 'r') storage.removeItem(PREFIX + o[1]);
      else for (const k of Object.keys(entries())) storage.removeItem(PREFIX + k);
    }
  }

  function replaceAll(values) {
    apply([['a']]);
    for (const k of Object.keys(values)) storage.setItem(PREFIX + k, values[k]);
  }

  // A transaction's writes, packed by the C++ side: per write one byte ('s', 'r' or 'a') and
  // length-prefixed key and value, as in load. All are stored, or none (1 / 0).
  function commit(ptr, len) {
    const ops = [];
    let at = ptr;
    const read = () => {
      const n = HEAPU8[at] | HEAPU8[at + 1] << 8 | HEAPU8[at + 2] << 16 | HEAPU8[at + 3] << 24;
      const s = bytes(at + 4, n);
      at += 4 + n;
      return s;
    };
    while (at < ptr + len) {
      const op = String.fromCharCode(HEAPU8[at++]);
      const key = read();
      ops.push([op, key, read()]);
    }
    return commitOps(ops);
  }

  // Stores [op, key, value] writes all together or not at all (1 / 0): through the journal,
  // so a page closed half way is finished at the next start. The page's progress import uses
  // it too.
  function commitOps(ops) {
    try {
      storage.setItem(JOURNAL, JSON.stringify(ops));
    } catch (e) {
      return fail('saving progress failed', e);
    }
    const before = entries();
    try {
      apply(ops);
    } catch (e) {
      try { replaceAll(before); } catch (ignored) { /* the journal stays: the next start finishes it */ return fail('saving progress failed', e); }
      try { storage.removeItem(JOURNAL); } catch (ignored) {}
      return fail('saving progress failed', e);
    }
    try { storage.removeItem(JOURNAL); } catch (ignored) {}
    return 1;
  }

  // Finishes a transaction a closed page left half applied.
  function finishJournal() {
    const journal = storage.getItem(JOURNAL);
    if (journal === null) return;
    try {
      apply(JSON.parse(journal));
      storage.removeItem(JOURNAL);
    } catch (e) {
      // Left in place: the next start tries again.
    }
  }

  function backup() {
    try {
      storage.setItem(BACKUP, JSON.stringify({ saved: new Date().toISOString(), entries: entries() }));
      return 1;
    } catch (e) {
      return fail('refreshing the backup of your progress failed', e);
    }
  }

  const sound = (v) => typeof v === 'string' && (v[0] === 's' ||
    (/^i-?\d{1,10}$/.test(v) && Math.abs(Number(v.substring(1)) + 0.5) <= 2147483648));

  // The entries are damaged: keeps them under a corrupt- name, then puts back the last-good
  // copy (1) or, without a sound one, starts afresh (2). Writes what happened to out.
  function recover(outPtr, outLen) {
    const when = new Date().toISOString().replace(/[:.]/g, '-');
    let name = CORRUPT + when;
    for (let n = 2; storage.getItem(name) !== null; ++n) name = CORRUPT + when + '-' + n;
    let text, code;
    try {
      storage.setItem(name, JSON.stringify(entries()));
      let copy = null;
      try {
        const b = JSON.parse(storage.getItem(BACKUP));
        if (b && b.entries && Object.values(b.entries).every(sound)) copy = b;
      } catch (ignored) {}
      if (copy) {
        replaceAll(copy.entries);
        text = `your saved progress was damaged; it is kept as ${name} in this browser's storage, and the copy from ${copy.saved} was put back`;
        code = 1;
      } else {
        replaceAll({});
        text = `your saved progress was damaged and there was no good copy of it; it is kept as ${name} in this browser's storage, and the game starts afresh`;
        code = 2;
      }
    } catch (e) {
      text = 'your saved progress is damaged and could not be repaired (' + String(e && e.message || e) + ')';
      code = 0;
    }
    stringToUTF8(text, outPtr, outLen);
    return code;
  }

  const lastErrorText = () => lastError;

  return { PREFIX, open, load, set, remove, removeAll, error, commit, commitOps, finishJournal, backup, recover, sound,
           entries, lastErrorText };
})();
