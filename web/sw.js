// The offline cache: every file of the page, fetched together when this version installs, and
// served from the cache from then on, so a second visit starts with no network at all.
// A version goes in whole or not at all: each file is fetched past the browser's HTTP cache and
// must have the SHA-256 that tools/seal-web.mjs wrote here, or the install fails and the version
// in use stays. A new version waits until the page asks for it (at a moment when the game loses
// nothing) or until every tab of the old one is closed; the old files go only then.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'twinflip-' + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name) {
  const response = await fetch(name, {cache: 'no-store'});
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== FILES[name]) {
    throw new Error(`${name} is not the file of version ${VERSION}: a partial upload, or a cache in between`);
  }
  const headers = {'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream'};
  return new Response(bytes, {status: 200, headers});
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(FILES);
    const responses = await Promise.all(names.map(fetchChecked));
    // What an earlier, failed try of this version left goes first.
    await caches.delete(CACHE);
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    await cache.put('./', await cache.match('index.html'));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('twinflip-') && name !== CACHE)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The page, once the game is at rest, takes the waiting version into use and reloads.
self.addEventListener('message', (event) => {
  if (event.data === 'twinflip-take-new-version') self.skipWaiting();
});

// The cache first; the page itself whatever its address parameters say.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const options = request.mode === 'navigate' ? {ignoreSearch: true} : {};
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, options)
    .then((cached) => cached || fetch(request))));
});
