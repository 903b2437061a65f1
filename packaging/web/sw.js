// Keeps the game's files so it starts offline after its first load. VERSION is stamped at build
// time from the files' contents: a new build is a new cache, and the old one is dropped once the
// new worker takes over.
const VERSION = '@SKIRMISH_WEB_VERSION@';
const CACHE = 'skirmish-' + VERSION;
const FILES = @SKIRMISH_WEB_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('skirmish-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cached copy first (it is this version's own); the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request)));
});
