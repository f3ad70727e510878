// Keeps the game on the phone: every file of this build is stored when the worker installs,
// so a later visit starts with no network. The page itself is asked of the network first (a
// new version is played as soon as it is online) and taken from the store when offline; the
// game's files carry their content's hash in their names and never change, so they come from
// the store. A new build brings a new worker, which stores its files, takes over and drops
// the old build's store: the two never mix.
"use strict";

const kBuild = "@build@";
const kFiles = @files@;
const kStore = "korvana-" + kBuild;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(kStore)
      .then((store) => store.addAll(kFiles.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  // A visit's page is asked of the network as the browser wakes the worker, not once it is
  // awake (navigation preload), where the browser can.
  const preload = self.registration.navigationPreload;
  event.waitUntil(
    Promise.all([preload && preload.enable(), caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith("korvana-") && name !== kStore)
        .map((name) => caches.delete(name))))])
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(Promise.resolve(event.preloadResponse)
      .then((preloaded) => preloaded || fetch(request))
      .catch(() => caches.open(kStore).then((store) => store.match("./"))
        .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(kStore).then((store) => store.match(request))
    .then((stored) => stored || fetch(request)));
});
