// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page for offline use: everything it is made of is cached at install, under a
// name that changes with the page, and answered from the cache before the network.
'use strict';

const Cache = 'vorselin-/*INLINE version*/';
const Files = /*INLINE files*/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== Cache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The address's query (?date=...) is the page's own business: the same file answers it.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(
    caches.match(event.request, { ignoreSearch: true }).then((cached) => cached || fetch(event.request)),
  );
});
