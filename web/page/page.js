// The page around the game: loads the two WebAssembly modules and the content with a loading
// bar, then hands the game the canvas size, the safe area, the first finger and the page's
// visibility. URL flags: ?scene=N&seed=N (as the program's --scene and --seed).
import { loadRecast } from './recast-loader.mjs';

const $ = (id) => document.getElementById(id);
const canvas = $('game');
let game = null;

function showMessage(text, fatal) {
  const box = $('message');
  box.textContent = text;
  box.className = fatal ? '' : 'notice';
  box.hidden = false;
  if (!fatal) setTimeout(() => { box.hidden = true; }, 8000);
}

// Fetches a file, reporting bytes as they arrive. The server sends the uncompressed size when
// it compresses, which is what the stream counts.
async function fetchWithProgress(url, onBytes) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  const total = Number(response.headers.get('X-Uncompressed-Length') || response.headers.get('Content-Length') || 0);
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    received += value.length;
    onBytes(received, total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const c of chunks) { bytes.set(c, at); at += c.length; }
  return bytes;
}

function loadScript(url) {
  return new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = url;
    s.onload = resolve;
    s.onerror = () => reject(new Error(`${url} did not load`));
    document.head.appendChild(s);
  });
}

function argumentsFromUrl() {
  const q = new URLSearchParams(location.search);
  const args = [];
  if (q.has('scene')) args.push('--scene', q.get('scene'));
  if (q.has('seed')) args.push('--seed', q.get('seed'));
  return args;
}

async function load() {
  const files = ['bulwark.wasm', 'bulwark.data', 'recast/recast-navigation.wasm.wasm'];
  const progress = files.map(() => ({ received: 0, total: 0 }));
  const update = () => {
    const received = progress.reduce((a, p) => a + p.received, 0);
    const total = progress.reduce((a, p) => a + Math.max(p.total, p.received), 0);
    const share = total ? received / total : 0;
    $('loading-fill').style.width = `${Math.round(share * 100)}%`;
    $('loading-text').textContent = `Loading… ${(received / 1048576).toFixed(1)} MB`;
  };
  const started = performance.now();
  const [wasm, data, recastBytes] = await Promise.all(files.map((f, i) =>
    fetchWithProgress(f, (received, total) => { progress[i] = { received, total }; update(); })));
  await loadScript('bulwark.js');
  $('loading-text').textContent = 'Starting…';
  const recast = await loadRecast(recastBytes);
  await globalThis.createBulwark({
    arguments: argumentsFromUrl(),
    recast,
    canvas,
    wasmBinary: wasm.buffer,
    getPreloadedPackage: () => data.buffer,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onGameMessage: (text, fatal) => showMessage(text, fatal),
    onStorageError: (text) => showMessage(`${text}. Your last change was not saved.`, false),
    onGameStarted() {
      game = this;  // called by the module, before its promise settles
      window.bulwarkGame = game;  // for the console and the page test
      $('loading').hidden = true;
      $('loading').style.display = 'none';
      console.log(`bulwark: started in ${Math.round(performance.now() - started)} ms`);
      resize();
    },
  });
}

// The canvas in device pixels, and the safe area's insets in the same pixels.
function resize() {
  if (!game) return;
  const dpr = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
  const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
  canvas.width = w;
  canvas.height = h;
  const probe = getComputedStyle($('safe-area-probe'));
  const inset = (side) => (parseFloat(probe[`padding${side}`]) || 0) * dpr;
  game._bulwark_resize(w, h, inset('Left'), inset('Top'), inset('Right'), inset('Bottom'));
}
window.addEventListener('resize', resize);
window.addEventListener('orientationchange', resize);

// The first finger (or the mouse) steers; other fingers are ignored until it lifts.
let steering = null;
function toCanvas(e) {
  const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
  return [(e.clientX - r.left) * dpr, (e.clientY - r.top) * dpr];
}
canvas.addEventListener('pointerdown', (e) => {
  e.preventDefault();
  if (!game || steering !== null) return;
  steering = e.pointerId;
  canvas.setPointerCapture(e.pointerId);
  game._bulwark_pointer(0, ...toCanvas(e));
});
canvas.addEventListener('pointermove', (e) => {
  if (!game || e.pointerId !== steering) return;
  e.preventDefault();
  game._bulwark_pointer(1, ...toCanvas(e));
});
const lift = (e) => {
  if (!game || e.pointerId !== steering) return;
  steering = null;
  game._bulwark_pointer(2, ...toCanvas(e));
};
canvas.addEventListener('pointerup', lift);
canvas.addEventListener('pointercancel', lift);
// No page scroll, zoom or context menu from touches on the game.
for (const type of ['touchstart', 'touchmove', 'gesturestart'])
  document.addEventListener(type, (e) => { if (e.target === canvas) e.preventDefault(); }, { passive: false });
canvas.addEventListener('contextmenu', (e) => e.preventDefault());

// The game pauses while the page is hidden (another tab, the phone locked) and goes on when shown.
document.addEventListener('visibilitychange', () => {
  if (game) game._bulwark_set_paused(document.hidden ? 1 : 0);
});

$('fullscreen').addEventListener('click', async () => {
  try {
    if (document.fullscreenElement) await document.exitFullscreen();
    else {
      await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
      if (screen.orientation && screen.orientation.lock) await screen.orientation.lock('portrait').catch(() => {});
    }
  } catch (e) {
    showMessage(`Full screen is not available here (${e.message})`, false);
  }
});

// Progress as a file: the game writes and checks the same save document as the desktop's
// --export-save and --import-save, so a save travels between the two.
function callText(fn, ...args) {
  const ptr = fn(...args);
  const text = game.UTF8ToString(ptr);
  game._free(ptr);
  return text;
}

$('menu-button').addEventListener('click', () => { $('menu').hidden = false; });
$('menu-close').addEventListener('click', () => { $('menu').hidden = true; });
$('export').addEventListener('click', () => {
  if (!game) return;
  const text = callText(game._bulwark_export_progress);
  if (text.startsWith('error:')) {
    showMessage(`Progress could not be saved to a file: ${text.substring(6)}`, true);
    return;
  }
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = 'bulwark-save.json';
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
});
$('import').addEventListener('click', () => $('import-file').click());
$('import-file').addEventListener('change', async () => {
  const file = $('import-file').files[0];
  $('import-file').value = '';
  if (!file || !game) return;
  const text = await file.text();
  if (!confirm(`Replace this browser's progress with ${file.name}?`)) return;
  game._bulwark_set_paused(1);  // no frame writes between the import and the reload
  const document = game.allocateUTF8(text);
  const problems = callText(game._bulwark_import_progress, document);
  game._free(document);
  if (problems) {
    showMessage(`${file.name} was not loaded; your progress is as it was:\n${problems}`, true);
    game._bulwark_set_paused(window.document.hidden ? 1 : 0);
    return;
  }
  location.reload();
});

load().catch((e) => {
  console.error(e);
  $('loading-text').textContent = `Bulwark could not load: ${e.message}`;
});
