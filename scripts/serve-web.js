// Serves the browser build's site folder (build-web/site/ by default) on 127.0.0.1 only:
// `make serve`, and the browser tests (port 0 picks a free one; the chosen port is printed as
// "listening PORT"). Files go out gzip-compressed to a browser that takes it, with an ETag, so a
// second ask for an unchanged file (the service worker filling its cache) is a 304 with no body.
// Usage: node scripts/serve-web.js [DIR] [PORT] [--log]
//   --log  prints "METHOD PATH STATUS BYTES [gzip]" for every answer (the browser tests count them)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const args = process.argv.slice(2);
const logAnswers = args.includes('--log');
const positional = args.filter((a) => a !== '--log');
const root = path.resolve(positional[0] || path.join('build-web', 'site'));
const port = Number(positional[1] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};
// Pictures are compressed already; everything else is worth gzip.
const compressible = new Set(['.html', '.js', '.wasm', '.webmanifest', '.json', '.txt']);
// What the page may be: its own files only, nothing from elsewhere.
const policy = "default-src 'self'; script-src 'self' 'unsafe-inline' 'unsafe-eval'; " +
  "style-src 'self' 'unsafe-inline'; img-src 'self'; connect-src 'self'";

// Each file is read, hashed and compressed once, and again only when it changes on disk.
const kept = new Map();
function load(file, done) {
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) { done(err || new Error('not a file')); return; }
    const k = kept.get(file);
    if (k && k.mtimeMs === st.mtimeMs && k.size === st.size) { done(null, k); return; }
    fs.readFile(file, (readErr, data) => {
      if (readErr) { done(readErr); return; }
      const entry = {
        mtimeMs: st.mtimeMs, size: st.size, data,
        etag: '"' + crypto.createHash('sha256').update(data).digest('hex').slice(0, 32) + '"',
        gzip: compressible.has(path.extname(file)) ? zlib.gzipSync(data, { level: 9 }) : null,
      };
      kept.set(file, entry);
      done(null, entry);
    });
  });
}

function answer(req, res, status, headers, body) {
  res.writeHead(status, headers);
  const sent = req.method === 'HEAD' || !body ? 0 : body.length;
  res.end(sent ? body : undefined);
  if (logAnswers) {
    const where = new URL(req.url, 'http://localhost').pathname;
    console.log(`${req.method} ${where} ${status} ${sent}${headers['Content-Encoding'] ? ' ' + headers['Content-Encoding'] : ''}`);
  }
}

const server = http.createServer((req, res) => {
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch (e) {
    answer(req, res, 400, { 'Content-Type': 'text/plain' }, Buffer.from('bad address\n'));
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { answer(req, res, 403, {}, null); return; }
  load(file, (err, f) => {
    if (err) { answer(req, res, 404, { 'Content-Type': 'text/plain' }, Buffer.from('not found\n')); return; }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',  // kept, but asked again each time: the service worker decides
      'Content-Security-Policy': policy,
      'ETag': f.etag,
      'Vary': 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === f.etag) { answer(req, res, 304, headers, null); return; }
    const gzip = f.gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (gzip) headers['Content-Encoding'] = 'gzip';
    const body = gzip ? f.gzip : f.data;
    headers['Content-Length'] = body.length;
    answer(req, res, 200, headers, body);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`listening ${server.address().port}`);
  if (port !== 0) console.log(`Trilane: http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
});
