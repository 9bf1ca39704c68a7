// The offline copy. Every file the page starts from is kept at install under this build's version,
// and every request is answered from the kept copy at once: a network that accepts and never
// answers cannot hold up a start. A new build is a new sw.js, which the browser fetches and keeps in
// the background; it takes over at once, so the next start is the new version (each build's files
// have their content's hash in their names, so a version is never mixed with another).
const VERSION = '{{version}}';
const CACHE = `quellmark-${VERSION}`;
const FILES = {{files}};
// A file whose name holds its content's hash never changes: worth keeping when first fetched (the
// font's further files).
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

self.addEventListener('install', (event) => {
  // The start page and the manifest are asked for past the browser's own cache, which may be stale.
  const requests = FILES.map((file) => (HASHED.test(file) ? file : new Request(file, { cache: 'no-cache' })));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('quellmark-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

async function answer(request) {
  const cache = await caches.open(CACHE);
  // Any address of the game (?seed=N too) opens the kept start page.
  const navigate = request.mode === 'navigate';
  const kept = await cache.match(navigate ? './' : request, { ignoreSearch: navigate });
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok && HASHED.test(new URL(request.url).pathname)) cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
