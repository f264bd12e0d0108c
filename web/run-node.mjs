#!/usr/bin/env node
// Runs the browser build's module in node, as the page would but headless:
//   node --no-experimental-fetch web/run-node.mjs [--storage FILE] MODULE.js -- bulwark flags...
// --storage keeps the module's local storage in a JSON file between runs (else it lasts for
// the run only). Exits with the program's exit code.
import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadRecast } from './src/recast-loader.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
let storageFile = null;
while (argv[0] && argv[0].startsWith('--')) {
  const flag = argv.shift();
  if (flag === '--storage') storageFile = resolve(argv.shift());
  else { console.error(`run-node: unknown flag ${flag}`); process.exit(2); }
}
const modulePath = argv.shift();
if (!modulePath || argv[0] !== '--') {
  console.error('usage: run-node.mjs [--storage FILE] MODULE.js -- flags...');
  process.exit(2);
}
const args = argv.slice(1);

// The few calls of the Storage interface the game makes, over a Map. Tests set refuseWrites to
// play a full storage.
class MemoryStorage {
  constructor(entries) { this.map = new Map(entries); this.refuseWrites = false; }
  get length() { return this.map.size; }
  key(i) { return i < this.map.size ? [...this.map.keys()][i] : null; }
  getItem(k) { return this.map.has(k) ? this.map.get(k) : null; }
  setItem(k, v) { this.refuse(); this.map.set(String(k), String(v)); this.save(); }
  removeItem(k) { this.refuse(); this.map.delete(k); this.save(); }
  refuse() {
    if (!this.refuseWrites) return;
    const e = new Error('The quota has been exceeded.');
    e.name = 'QuotaExceededError';
    throw e;
  }
  save() { if (storageFile) writeFileSync(storageFile, JSON.stringify([...this.map])); }
}
const storage = new MemoryStorage(storageFile && existsSync(storageFile) ? JSON.parse(readFileSync(storageFile, 'utf8')) : []);

const wasmPath = resolve(here, 'node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm.wasm');
const recast = await loadRecast(readFileSync(wasmPath));
const require = createRequire(import.meta.url);
const createBulwark = require(resolve(modulePath));
await createBulwark({
  arguments: args,
  recast,
  localStorage: storage,
  locateFile: (file) => resolve(dirname(resolve(modulePath)), file),
  print: (text) => process.stdout.write(text + '\n'),
  printErr: (text) => process.stderr.write(text + '\n'),
  onExit: (code) => process.exit(code),
});
