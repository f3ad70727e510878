// The page shell: downloads the game with a progress bar, starts it on the canvas, keeps the
// page itself from scrolling, zooming or selecting, and says so when the game cannot run.
// It also installs the service worker that keeps the game for offline visits, asks for full
// screen at the first tap on a phone, keeps the game's painted art for the next visit, and
// says "Getting ready" when the player presses before the game is ready.
(function () {
  "use strict";

  var boot = document.currentScript.dataset;
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var gettingReady = document.getElementById("getting-ready");

  function setProgress(fraction) {
    progress.style.width = Math.round(Math.min(1, fraction) * 100) + "%";
  }
  function fail(text) {
    loading.style.display = "";
    loading.classList.add("failed");
    status.textContent = text;
  }

  // The game takes every touch on its canvas; these are the page's own gestures around it
  // (pinch zoom on iOS, double-tap zoom, long-press menus, pull to refresh).
  ["gesturestart", "gesturechange", "dblclick", "contextmenu", "selectstart"].forEach(
    function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
    });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });

  // The first tap on a phone also asks for full screen, turned sideways where the browser
  // can lock it. The tap itself goes on to the game as any other; refusals change nothing,
  // and the player leaves full screen the browser's usual way.
  function fullScreenOnce() {
    window.removeEventListener("pointerup", fullScreenOnce, true);
    var page = document.documentElement;
    if (document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: "hide" }).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock("landscape");
    }).catch(function () {});
  }
  var standalone = matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches;
  if (matchMedia("(pointer: coarse)").matches && !standalone)
    window.addEventListener("pointerup", fullScreenOnce, true);

  // Making a context only to see whether one can be made costs the start a good part of the
  // real one's time: a browser that knows WebGL 2 is let through, and one that still cannot
  // draw it is told so when the game fails to start.
  var kNoWebGl2 = "This browser cannot draw the game: it needs WebGL 2.";
  if (!window.WebGL2RenderingContext) {
    fail(kNoWebGl2);
    return;
  }
  // The game's code handles its errors with WebAssembly's own exceptions: a module of one
  // function holding a try block tells whether this browser has them.
  var tryBlock = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 7, 1, 5, 0, 6, 64,
                  11, 11];
  if (!WebAssembly.validate(new Uint8Array(tryBlock))) {
    fail("This browser is too old for the game: it needs WebAssembly exceptions.");
    return;
  }

  // Both files at once; the bar counts the bytes the game gets out of them against their
  // sizes as built, which holds whether the server compresses them or sends them in chunks:
  // the program's code as it arrives, the script that starts it when it has run.
  var expected = Number(boot.bytes) || 0;
  var received = 0;
  function arrived(bytes) {
    received += bytes;
    if (expected) setProgress(received / expected);
  }
  function fetched(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + " answered " + response.status);
      return response;
    });
  }
  // Every browser with WebAssembly exceptions gives a response's body as a stream.
  function counted(response) {
    var reader = response.body.getReader();
    var chunks = [];
    var length = 0;
    return reader.read().then(function next(part) {
      if (part.done) {
        var whole = new Uint8Array(length);
        var at = 0;
        chunks.forEach(function (chunk) { whole.set(chunk, at); at += chunk.length; });
        return whole.buffer;
      }
      chunks.push(part.value);
      length += part.value.length;
      arrived(part.value.length);
      return reader.read().then(next);
    });
  }
  // The game's code compiles while it downloads, and a later visit gets it compiled from the
  // browser's cache; the bar counts a copy of the same bytes. A server that does not call it
  // application/wasm only loses the overlap.
  function compiled(url) {
    return fetched(url).then(function (response) {
      var bytes = counted(response.clone());
      return WebAssembly.compileStreaming(response).catch(function () {
        return bytes.then(WebAssembly.compile);
      });
    });
  }

  // The art the game painted on an earlier visit, in IndexedDB under one name: the game reads
  // it instead of painting when it is this build's (its key is the program's file name, which
  // carries the content's hash) and whole; anything else and it paints afresh and replaces it.
  // No IndexedDB (a private window, a refusal) only means painting every time.
  var kArtStore = "art";
  function openArtStore() {
    return new Promise(function (resolve) {
      if (!window.indexedDB) return resolve(null);
      var opening;
      try { opening = indexedDB.open("korvana", 1); } catch (error) { return resolve(null); }
      opening.onupgradeneeded = function () { opening.result.createObjectStore(kArtStore); };
      opening.onsuccess = function () { resolve(opening.result); };
      opening.onerror = function () { resolve(null); };
      opening.onblocked = function () { resolve(null); };
    });
  }
  // A store that never answers must not hold the game back.
  function orGiveUp(answer) {
    return Promise.race([answer, new Promise(function (resolve) { setTimeout(resolve, 3000, null); })]);
  }
  function readKeptArt(db) {
    if (!db) return null;
    return new Promise(function (resolve) {
      try {
        var reading = db.transaction(kArtStore).objectStore(kArtStore).get("atlas");
        reading.onsuccess = function () {
          var kept = reading.result;
          resolve(kept instanceof Uint8Array ? kept : null);
        };
        reading.onerror = function () { resolve(null); };
      } catch (error) { resolve(null); }
    });
  }
  function keepArt(bytes) {
    artStore.then(function (db) {
      if (!db) return;
      try {
        db.transaction(kArtStore, "readwrite").objectStore(kArtStore).put(bytes, "atlas");
      } catch (error) {
        console.log("The painted art is not kept for the next visit: " + error.message);
      }
    });
  }

  // Everything the game needs starts at once: its code (compiled as it comes), the script
  // that starts it (which the browser compiles on the side as it arrives, runs as soon as it
  // is in, and keeps compiled for a later visit), and the art kept from an earlier visit. The
  // script asks for the compiled code (instantiateWasm below). The game starts with it once
  // the store is open and asked for the art, which the browser then reads while the game sets
  // itself up (the store's every answer waits for this page's thread, which the start keeps
  // busy); the game waits for the art only where it needs it (Module.keptArt: the bytes, or
  // null once there is nothing to read).
  var gameCode = compiled(boot.binary);
  var artStore = orGiveUp(openArtStore());
  orGiveUp(artStore.then(readKeptArt)).then(function (bytes) { window.Module.keptArt = bytes; });
  window.Module = {
    canvas: canvas,
    instantiateWasm: function (imports, started) {
      Promise.all([gameCode, artStore]).then(function (ready) {
        status.textContent = "Painting the sea\u2026";
        return WebAssembly.instantiate(ready[0], imports).then(function (instance) {
          started(instance, ready[0]);
        });
      }).catch(function (error) { downloadFailed(error.message); });
      return {};
    },
    artKey: boot.binary,
    keepArt: keepArt,
    onAbort: function (what) { fail("The game stopped (" + what + ")."); },
    onGameRunning: function () {
      canvas.style.visibility = "visible";
      loading.style.display = "none";
      canvas.focus();
      keepForOffline();
    },
    onGameFailed: function () {
      fail(document.createElement("canvas").getContext("webgl2")
           ? "The game could not start; the browser's console says why." : kNoWebGl2);
    },
    onTooEarly: function () { gettingReady.style.display = "block"; },
    onGameReady: function () {
      gettingReady.style.display = "none";
      window.Module.gameReady = true;
    },
  };
  function downloadFailed(why) {
    fail("The game could not be downloaded: " + why);
  }

  var script = document.createElement("script");
  script.src = boot.program;
  script.onload = function () { arrived(Number(boot.programBytes) || 0); };
  script.onerror = function () { downloadFailed(boot.program + " did not load"); };
  document.body.appendChild(script);

  // The canvas's drawing context is made while the game downloads, as setting one up takes
  // the browser a good part of the start; the game's own request for one then gets this one,
  // so it asks for what GameWindow asks for on a page: WebGL 2 with no depth or stencil
  // buffer and no see-through pixels.
  canvas.getContext("webgl2", { alpha: false, depth: false, stencil: false, antialias: false });

  // Kept for the next visit, which then starts with no network. Browsers allow a worker only
  // on https and on this machine's own addresses; elsewhere the page simply goes online. It
  // is asked for once the game shows: its first install fetches every file again, which
  // would only compete with the start.
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.log("The game is not kept for offline play: " + error.message);
    });
  }
})();
