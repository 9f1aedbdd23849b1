// Trilane's service worker: keeps every file of one build for offline play. The cache is named
// after the build, so a new build (a new worker) fills its own and drops the old one.
'use strict';
const CACHE = 'trilane-@BUILD@';
const FILES = [@FILES@];

// What the page has just fetched sits in the browser's HTTP cache: asking with 'no-cache' makes
// each request a conditional one, answered "not modified" with no body for a file the page
// already has, so a first visit downloads every file once. The page itself is kept under both
// of its names.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))
      .then(() => cache.match('./'))
      .then((page) => page && cache.put('index.html', page)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('trilane-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache; anything else (the connectivity check's HEAD, which
// must reach the network to mean anything) goes its own way. Nothing is fetched elsewhere.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // (caches.match, not caches.open: a worker on its way out must not make its cache again.)
  event.respondWith(caches.match(event.request, { ignoreSearch: true, cacheName: CACHE })
    .then((hit) => hit || fetch(event.request)));
});
