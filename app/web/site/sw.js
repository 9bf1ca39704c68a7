// Offline play: every file of the page is kept at install. Online, the network answers first so
// that a new build is never mixed with an old one; offline, the kept copy answers.
const CACHE = 'quellmark-v1';
const FILES = ['./', 'index.html', 'quellmark-page.js', 'quellmark.js', 'quellmark.wasm',
  'manifest.webmanifest', 'icon.svg', 'fonts/NanumGothic.ttf'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })
    .then((kept) => kept ?? Response.error())));
});
