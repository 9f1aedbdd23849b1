// Serves the browser build (build-web/ by default) on 127.0.0.1 only: `make serve`, and the
// browser tests (port 0 picks a free one; the chosen port is printed as "listening PORT").
// Usage: node scripts/serve-web.js [DIR] [PORT]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const root = path.resolve(process.argv[2] || 'build-web');
const port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};
// What the page may be: its own files only, nothing from elsewhere.
const policy = "default-src 'self'; script-src 'self' 'unsafe-inline' 'unsafe-eval'; " +
  "style-src 'self' 'unsafe-inline'; img-src 'self'; connect-src 'self'";

const server = http.createServer((req, res) => {
  let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n'); return; }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',  // the service worker decides what is kept
      'Content-Security-Policy': policy,
    });
    res.end(req.method === 'HEAD' ? undefined : data);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`listening ${server.address().port}`);
  if (port !== 0) console.log(`Trilane: http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
});
