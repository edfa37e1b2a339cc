// The offline cache: every file of the page, fetched together when this version installs, and
// served from the cache from then on, so a second visit starts with no network at all.
// tools/build-web fills in the version and the file list.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'twinflip-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('twinflip-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The cache first; the page itself whatever its address parameters say.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const options = request.mode === 'navigate' ? {ignoreSearch: true} : {};
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, options)
    .then((cached) => cached || fetch(request))));
});
