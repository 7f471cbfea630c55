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

// The address's query (?date=...) is the page's own business: the same file answers it. A
// navigation to the site's folder, as shared links and bookmarks name it, is the page too.
const Page = new URL('index.html', self.registration.scope).href;
const Folder = self.registration.scope;

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const page = request.mode === 'navigate' && (url.href === Folder || url.href === Page);
  event.respondWith(
    caches.match(page ? Page : request, { ignoreSearch: true }).then((cached) => cached || fetch(request)),
  );
});
