#!/usr/bin/env node
// Serves the browser build's site: node web/serve.mjs --root DIR [--port N] [--host ADDRESS].
// Only files under the root are served; text and WebAssembly go out gzip-compressed to browsers
// that take it (compressed once, then kept).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
};
const root = resolve(option('--root', '.'));
const port = Number(option('--port', '8080'));
const host = option('--host', '0.0.0.0');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};
const compressed = new Map();  // path -> { mtime, body }

async function serve(req, res) {
  const url = new URL(req.url, 'http://localhost');
  let path = decodeURIComponent(url.pathname);
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end('forbidden');
    return;
  }
  let info;
  try {
    info = await stat(file);
    if (!info.isFile()) throw new Error('not a file');
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    return;
  }
  const type = types[extname(file)] || 'application/octet-stream';
  const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
  let body;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && type !== 'image/png') {
    let entry = compressed.get(file);
    if (!entry || entry.mtime !== info.mtimeMs) {
      entry = { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
      compressed.set(file, entry);
    }
    body = entry.body;
    headers['Content-Encoding'] = 'gzip';
    // The loading bar counts the bytes of the file itself.
    headers['X-Uncompressed-Length'] = String(info.size);
  } else {
    body = await readFile(file);
  }
  headers['Content-Length'] = String(body.length);
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

const server = createServer((req, res) => {
  serve(req, res).catch((e) => {
    res.writeHead(500, { 'Content-Type': 'text/plain' }).end(String(e && e.message || e));
  });
});
server.listen(port, host, () => {
  const actual = server.address().port;
  console.log(`Bulwark is served at http://localhost:${actual}/`);
  if (host === '0.0.0.0') {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || [])
        if (a.family === 'IPv4' && !a.internal) console.log(`  from a phone on this network: http://${a.address}:${actual}/`);
  }
});
