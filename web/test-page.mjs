#!/usr/bin/env node
// The page in headless Chromium, driven through the DevTools protocol (over a pipe):
//   node web/test-page.mjs SITE_DIR [--screenshot FILE]
// Serves SITE_DIR on a free loopback port, loads Level 1, waits for the first frames, drags a
// finger across the canvas, checks from the console that the game took the drag (and that the
// hero moved, when the scene has one), hides and shows the page, and checks a screenshot's
// pixels. Prints the load time and the engine's time per frame. Exits 0 when every check passed.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || 'build-web/site');
const shotIndex = process.argv.indexOf('--screenshot');
const shotFile = shotIndex > 0 ? resolve(process.argv[shotIndex + 1]) : null;
const WIDTH = 390, HEIGHT = 844, DPR = 2;  // a phone in portrait
const deadline = Date.now() + 120000;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// The server, on a port the system picks.
const server = spawn(process.execPath, [join(here, 'serve.mjs'), '--root', site, '--port', '0', '--host', '127.0.0.1'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((res, rej) => {
  server.stdout.on('data', (d) => { const m = /localhost:(\d+)/.exec(String(d)); if (m) res(Number(m[1])); });
  server.on('exit', () => rej(new Error('the server stopped')));
});

const profile = mkdtempSync(join(tmpdir(), 'bulwark-chromium-'));
const chrome = spawn('chromium', ['--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run', '--no-default-browser-check',
  '--disable-gpu-sandbox', '--mute-audio', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
chrome.stderr.on('data', () => {});

// The protocol over fds 3 (to Chromium) and 4 (from it): JSON messages ended by NUL.
let nextId = 1;
const pending = new Map();
const listeners = [];
let buffer = '';
chrome.stdio[4].on('data', (d) => {
  buffer += d.toString('utf8');
  let end;
  while ((end = buffer.indexOf('\0')) >= 0) {
    const msg = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (msg.id && pending.has(msg.id)) {
      const { res, rej } = pending.get(msg.id);
      pending.delete(msg.id);
      if (msg.error) rej(new Error(JSON.stringify(msg.error))); else res(msg.result);
    } else {
      for (const l of listeners) l(msg);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  chrome.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((res, rej) => pending.set(id, { res, rej }));
}

const consoleLines = [];
listeners.push((msg) => {
  if (msg.method === 'Runtime.consoleAPICalled')
    consoleLines.push({ at: Date.now(), text: msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ') });
  if (msg.method === 'Runtime.exceptionThrown') consoleLines.push({ at: Date.now(), text: 'exception: ' + msg.params.exceptionDetails.text });
});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(pred, what, ms = 60000) {
  const until = Math.min(Date.now() + ms, deadline);
  while (Date.now() < until) {
    const found = consoleLines.find(pred);
    if (found) return found;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; console:\n${consoleLines.map((l) => l.text).join('\n')}`);
}
const statusLines = () => consoleLines.filter((l) => l.text.startsWith('bulwark: frame='));
const field = (text, name) => { const m = new RegExp(`${name}=([^ ]+)`).exec(text); return m ? m[1] : null; };

try {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const s = (method, params) => send(method, params, sessionId);
  await s('Runtime.enable');
  await s('Page.enable');
  await s('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: DPR, mobile: true });
  await s('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const navigated = Date.now();
  await s('Page.navigate', { url: `http://127.0.0.1:${port}/?scene=1&seed=7` });

  const started = await waitFor((l) => l.text.startsWith('bulwark: started') || l.text.startsWith('exception'), 'the game to start');
  check(started.text.startsWith('bulwark: started'), `the game started (${started.text})`);
  const firstFrames = await waitFor((l) => l.text.startsWith('bulwark: frame='), 'the first frames');
  const loadMs = firstFrames.at - navigated;
  console.log(`load to the first frames: ${loadMs} ms (${started.text})`);
  const webgl = await s('Runtime.evaluate', { expression: "!!document.createElement('canvas').getContext('webgl2')", returnByValue: true });
  check(webgl.result.value === true, 'the browser gives a WebGL 2.0 context');

  // A drag upwards from the middle of the canvas, in small steps; the finger then rests at the
  // end until the game reports it there (software-drawn frames can be slow), then lifts.
  const before = statusLines().length;
  const x = WIDTH / 2, y0 = HEIGHT * 0.6;
  await s('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: y0, id: 1 }] });
  for (let i = 1; i <= 30; ++i) {
    await s('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y0 - i * 6, id: 1 }] });
    await sleep(33);
  }
  // The page reports device pixels from the bottom; the drag ended 180 CSS px above its start.
  const endX = x * DPR, endY = (HEIGHT - (y0 - 180)) * DPR;
  const atEnd = (l) => {
    const f = l.text.startsWith('bulwark: frame=') && field(l.text, 'pointer');
    if (!f || !f.startsWith('down')) return false;
    const [, px, py] = f.split(',').map(Number);
    return Math.abs(px - endX) < 3 && Math.abs(py - endY) < 3;
  };
  const rested = await waitFor(atEnd, 'the finger at the end of the drag', 20000).catch(() => null);
  const during = statusLines().slice(before);
  check(during.some((l) => field(l.text, 'pointer')?.startsWith('down')), `the game saw the finger down (${during.length} status lines during the drag)`);
  check(rested !== null, `the finger's position reached the game (${endX}, ${endY})`);
  await s('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const liftedAt = Date.now();
  const lifted = await waitFor((l) => l.at >= liftedAt && l.text.startsWith('bulwark: frame=') &&
    field(l.text, 'pointer')?.startsWith('up'), 'the lift', 20000).catch(() => null);
  check(lifted !== null, 'the game saw the finger lift');
  const heroes = statusLines().filter((l) => field(l.text, 'hero'));
  if (heroes.length >= 2) {
    const first = heroes[0].text, last = heroes[heroes.length - 1].text;
    const a = field(first, 'hero').split(',').map(Number), b = field(last, 'hero').split(',').map(Number);
    const moved = Math.hypot(b[0] - a[0], b[2] - a[2]);
    check(moved > 0.5, `the hero moved ${moved.toFixed(2)} units with the drag`);
    // Up the screen is away from the camera, which looks north (+z) at the field.
    check(b[2] - a[2] > Math.abs(b[0] - a[0]), `the hero went up the screen (from ${a} to ${b})`);
    if (moved <= 0.5) console.log(statusLines().map((l) => l.text).join('\n'));
  } else {
    console.log('note: the scene has no hero yet; the drag was checked at the game\'s input');
  }

  // Hidden: the game pauses and steps no frame; shown: it goes on.
  const hide = (hidden) => s('Runtime.evaluate', { expression:
    `Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true }); document.dispatchEvent(new Event('visibilitychange'))` });
  await hide(true);
  await waitFor((l) => l.text === 'bulwark: paused', 'the pause', 5000);
  const countHidden = statusLines().length;
  await sleep(1000);
  check(statusLines().length === countHidden, 'no frame runs while the page is hidden');
  await hide(false);
  const resumed = await waitFor((l) => l.text === 'bulwark: resumed', 'the resume', 5000);
  const again = await waitFor((l) => l.at >= resumed.at && l.text.startsWith('bulwark: frame='), 'frames after the resume', 20000)
    .catch(() => null);
  check(again !== null, 'frames run again once the page is shown');

  const ticks = statusLines().map((l) => Number(field(l.text, 'tick_ms'))).filter((v) => v > 0);
  ticks.sort((a, b) => a - b);
  if (ticks.length) console.log(`engine time per frame: median ${ticks[ticks.length >> 1].toFixed(3)} ms over ${ticks.length * 30} frames`);
  const draws_ = statusLines().map((l) => Number(field(l.text, 'draw_ms'))).filter((v) => v > 0).sort((a, b) => a - b);
  if (draws_.length) console.log(`drawing per frame (WebGL calls, software GL): median ${draws_[draws_.length >> 1].toFixed(3)} ms`);

  // Progress as a file, as the menu does it (without the reload that follows a real import).
  const progress = await s('Runtime.evaluate', { returnByValue: true, expression: `(() => {
    const g = window.bulwarkGame;
    const call = (fn, ...a) => { const p = fn(...a); const t = g.UTF8ToString(p); g._free(p); return t; };
    const load = (text) => { const d = g.allocateUTF8(text); const r = call(g._bulwark_import_progress, d); g._free(d); return r; };
    const saved = call(g._bulwark_export_progress);
    const refused = load('{"format": "bulwark-save", "version": 1, "keys": {"wallet": "lots"}}');
    const after = call(g._bulwark_export_progress);
    return { saved, refused, unchanged: after === saved, again: load(saved) };
  })()` });
  const p = progress.result.value || {};
  check(typeof p.saved === 'string' && p.saved.includes('"format": "bulwark-save"'), 'the progress exports as a save document');
  check(p.refused && p.refused.includes('wallet') && p.unchanged, `a bad save is refused naming its key, and nothing changes (${p.refused})`);
  check(p.again === '', `the exported save loads back (${p.again})`);

  // The screenshot: a full-screen canvas and no loading screen left.
  const shot = await s('Page.captureScreenshot', { format: 'png' });
  const png = Buffer.from(shot.data, 'base64');
  if (shotFile) writeFileSync(shotFile, png);
  const image = decodePng(png);
  check(image.width === WIDTH * DPR && image.height === HEIGHT * DPR, `the screenshot is the phone's size (${image.width} x ${image.height})`);
  const loadingBar = image.pixel(image.width / 2, image.height / 2 + 40);
  const barColours = [[0x3c, 0x4d, 0x3e], [0xe0, 0xb4, 0x4a]];
  check(!barColours.some((c) => near(loadingBar, c)), 'the loading bar is gone');
  const draws = statusLines().some((l) => field(l.text, 'draws') === '1');
  const sky = image.pixel(image.width / 2, image.height * 0.05), field_ = image.pixel(image.width * 0.3, image.height * 0.72);
  if (draws) {
    // The game's picture: sky above (blue over red) and the green field below.
    check(sky[2] > sky[0] + 20, `the sky is drawn at the top (${sky})`);
    check(field_[1] > field_[0] + 20 && field_[1] > field_[2] + 20, `the field is drawn below (${field_})`);
  } else {
    // No renderer in this build: the canvas shows the page's background, edge to edge.
    check(near(sky, [0x1d, 0x2b, 0x1f]) && near(field_, [0x1d, 0x2b, 0x1f]), `the canvas covers the page (${sky}; ${field_})`);
    console.log('note: this build has no renderer, so the screenshot shows the empty canvas');
  }
  const errors = consoleLines.filter((l) => l.text.startsWith('exception'));
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.map((e) => e.text).join('; ') : ''}`);
} catch (e) {
  console.log(`FAIL ${e.message}`);
  failures++;
} finally {
  const exited = new Promise((r) => { if (chrome.exitCode !== null) r(); else chrome.once('exit', r); });
  chrome.kill();
  server.kill();
  await Promise.race([exited, sleep(5000)]);
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (e) {
    console.log(`note: the browser profile ${profile} could not be removed (${e.code})`);
  }
}
console.log(failures ? `test-page: ${failures} check(s) failed` : 'test-page: all checks passed');
process.exit(failures ? 1 : 0);

function near(p, c) { return Math.abs(p[0] - c[0]) < 12 && Math.abs(p[1] - c[1]) < 12 && Math.abs(p[2] - c[2]) < 12; }

// A small PNG reader (8-bit RGB or RGBA, not interlaced): what Chromium's screenshots are.
function decodePng(buf) {
  let at = 8, width = 0, height = 0, colourType = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), type = buf.toString('latin1', at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); colourType = body[9]; }
    if (type === 'IDAT') idat.push(body);
    at += 12 + len;
  }
  const bpp = colourType === 6 ? 4 : 3, stride = width * bpp;
  const raw = inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? out[y * stride + i - bpp] : 0, b = y ? out[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y ? out[(y - 1) * stride + i - bpp] : 0;
      let v = line[i];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + i] = v & 255;
    }
  }
  return { width, height, pixel: (x, y) => { const o = Math.floor(y) * stride + Math.floor(x) * bpp; return [out[o], out[o + 1], out[o + 2]]; } };
}
