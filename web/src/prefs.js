// Progress for the browser build: every preference is one localStorage entry, written straight
// through. Keys and texts cross as byte strings (one character per byte), so any key the game
// uses comes back exactly as it went in. Entries are "bulwark." + key; a value is "i" and a
// decimal int, or "s" and the text.
Module.bulwarkPrefs = (function () {
  const PREFIX = 'bulwark.';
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

  return { PREFIX, open, load, set, remove, removeAll, error };
})();
