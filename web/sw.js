// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page for offline use: everything it is made of is cached at install, under a
// name that changes with the page, and answered from the cache before the network.
'use strict';

const Files = /*INLINE files*/;

// The scope is the folder, or, where the server allows it, the folder without its slash (…/app).
const Scope = self.registration.scope;
const Folder = Scope.endsWith('/') ? Scope : `${Scope}/`;
const Page = new URL('index.html', Folder).href;
// A cache of the folder's own: copies of the site in two folders of one host keep theirs.
const Cache = `vorselin /*INLINE version*/ ${Folder}`;
const ThisFolders = (name) => name.startsWith('vorselin ') && name.endsWith(` ${Folder}`);
// An earlier build's name, made before caches had a folder.
const Unplaced = (name) => /^vorselin-[0-9a-f]+$/.test(name);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== Cache && (ThisFolders(name) || Unplaced(name))).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The address's query (?date=...) is the page's own business: the same file answers it. A
// navigation to the site's folder, as shared links and bookmarks name it, is the page too.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (request.mode === 'navigate' && url.href === Folder.slice(0, -1)) {
    // …/app as a server answers it, offline too: into the folder, whose files the page names.
    const folder = new URL(Folder);
    folder.search = new URL(request.url).search;
    event.respondWith(Response.redirect(folder.href, 301));
    return;
  }
  if (!url.href.startsWith(Folder)) {
    // What a wider scope takes in beside the site (…/apple) is not the site's.
    return;
  }
  const page = request.mode === 'navigate' && (url.href === Folder || url.href === Page);
  event.respondWith(
    caches.match(page ? Page : request, { ignoreSearch: true }).then((cached) => cached || fetch(request)),
  );
});
