// The page shell: downloads the game with a progress bar, starts it on the canvas, keeps the
// page itself from scrolling, zooming or selecting, and says so when the game cannot run.
(function () {
  "use strict";

  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");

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

  if (!document.createElement("canvas").getContext("webgl2")) {
    fail("This browser cannot draw the game: it needs WebGL 2.");
    return;
  }

  // Most of the download is the .wasm, so the bar follows that one.
  function download(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + " answered " + response.status);
      var total = Number(response.headers.get("Content-Length")) || 0;
      if (!response.body || !total) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      return reader.read().then(function next(part) {
        if (part.done) {
          var whole = new Uint8Array(received);
          var at = 0;
          chunks.forEach(function (chunk) { whole.set(chunk, at); at += chunk.length; });
          return whole.buffer;
        }
        chunks.push(part.value);
        received += part.value.length;
        setProgress(received / total);
        return reader.read().then(next);
      });
    });
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { fail("The game stopped (" + what + ")."); },
    onGameRunning: function () {
      loading.style.display = "none";
      canvas.focus();
    },
    onGameFailed: function () {
      fail("The game could not start; the browser's console says why.");
    },
  };

  download("korvana.wasm").then(function (binary) {
    setProgress(1);
    status.textContent = "Painting the sea\u2026";
    window.Module.wasmBinary = binary;
    var script = document.createElement("script");
    script.src = "korvana.js";
    script.onerror = function () { fail("The game could not be downloaded (korvana.js)."); };
    document.body.appendChild(script);
  }).catch(function (error) {
    fail("The game could not be downloaded: " + error.message);
  });
})();
