// The service worker: the site kept in the browser after one visit, for play without the network.
// scripts/build-web.sh writes this build's version and files in place of the two marks below.
// Each build's files go into a cache of their own, filled as a whole before the build counts as
// kept (cache.addAll fails or succeeds for all of them), and every file is asked for by its
// build's version, so a page never mixes two builds. The page itself comes from the network
// while there is one (a new build is taken at the next load) and from the newest kept build
// without one. The caches of older builds go once a newer one is kept, but the one just before
// stays, for a page of it that is still open and fetching.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'velkaron-';
const CACHE = PREFIX + VERSION;
const PAGE = './';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll([PAGE].concat(FILES.map((f) => f.versioned ? f.name + '?v=' + VERSION : f.name))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => {
    const ours = keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE);
    // The builds kept before this one, newest last (the order the keys were made in).
    return Promise.all(ours.slice(0, -1).map((k) => caches.delete(k)));
  }).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The page: the network's while there is one, else this build's.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match(PAGE)).then((r) => r || Response.error())));
    return;
  }
  event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
});
