// The page as an app a player keeps: how the server hands out the build, the manifest and its
// icons, the second visit with no network, a new build taking over from the old one, the
// download's progress bar, and what a phone adds (its pixels, turning it, full screen).
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { after, before, describe, it } from "node:test";
import {
  gameState, kBuild, keepScreenshot, kPhone, openGame, phoneContext, startBrowser, tapButton, toPage,
  waitForRunning, waitForState,
} from "./browser.mjs";
import { decodePng } from "./png.mjs";
import { kHashedName, serve } from "./serve.mjs";

// The build's hashed name of a file: "korvana.wasm" -> "korvana.0123456789ab.wasm".
const siteFile = (name) => {
  const [stem, kind] = name.split(".");
  return readdirSync(kBuild).find((f) => f.startsWith(stem + ".") && f.endsWith("." + kind) &&
                                         kHashedName.test(f));
};

describe("the server", () => {
  let server, base;
  before(async () => {
    server = await serve(kBuild);
    base = `http://127.0.0.1:${server.address().port}/`;
  });
  after(() => new Promise((done) => server.close(done)));

  it("sends the build's compressed copies to browsers that take them, the file to others", async () => {
    const wasm = siteFile("korvana.wasm");
    const raw = readFileSync(join(kBuild, wasm));
    const cases = [
      { accept: "gzip, deflate, br", encoding: "br", decode: brotliDecompressSync },
      { accept: "gzip", encoding: "gzip", decode: gunzipSync },
      { accept: "identity", encoding: null, decode: (b) => b },
    ];
    for (const { accept, encoding, decode } of cases) {
      const response = await fetch(base + wasm, { headers: { "Accept-Encoding": accept } });
      assert.equal(response.status, 200);
      assert.equal(response.headers.get("content-encoding"), encoding, accept);
      assert.equal(response.headers.get("vary"), "Accept-Encoding");
      // Node's fetch decodes what it is sent; ask for the bytes themselves.
      const body = Buffer.from(await response.arrayBuffer());
      assert.ok(body.equals(raw) || decode(body).equals(raw), `${accept}: not the built file`);
    }
  });

  it("lets hashed files be kept for good and has the page and the worker asked again", async () => {
    const cases = [
      { path: siteFile("korvana.wasm"), cache: /max-age=31536000.*immutable/ },
      { path: siteFile("page.js"), cache: /immutable/ },
      { path: "", cache: /^no-cache$/ },
      { path: "sw.js", cache: /^no-cache$/ },
    ];
    for (const { path, cache } of cases) {
      const first = await fetch(base + path);
      assert.match(first.headers.get("cache-control"), cache, path || "the page");
      const tag = first.headers.get("etag");
      assert.ok(tag, `${path || "the page"} has no ETag`);
      const again = await fetch(base + path, { headers: { "If-None-Match": tag } });
      assert.equal(again.status, 304, `${path || "the page"} asked again with its ETag`);
    }
    const missing = await fetch(base + "no-such-file.js");
    assert.equal(missing.status, 404);
  });
});

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

describe("installing the game", () => {
  it("has a manifest whose icons are the game's own pictures at their sizes", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await openGame(context, chromium.url);
      const links = await page.evaluate(() => ({
        manifest: document.querySelector("link[rel=manifest]").href,
        apple: document.querySelector("link[rel=apple-touch-icon]").href,
        icon: document.querySelector("link[rel=icon]").href,
      }));
      const manifestResponse = await page.request.get(links.manifest);
      assert.equal(manifestResponse.status(), 200);
      const manifest = await manifestResponse.json();
      assert.equal(manifest.name, "Korvana the Tidewarden");
      assert.equal(manifest.short_name, "Korvana");
      assert.equal(manifest.display, "fullscreen");
      assert.equal(manifest.orientation, "landscape");
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
      const wanted = [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]];
      for (const [sizes, purpose] of wanted) {
        const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
        assert.ok(icon, `no ${purpose} icon of ${sizes}`);
      }
      const pictures = [
        ...manifest.icons.map((i) => [new URL(i.src, links.manifest).href, Number(i.sizes.split("x")[0])]),
        [links.apple, 180], [links.icon, 32],
      ];
      for (const [url, size] of pictures) {
        const response = await page.request.get(url);
        assert.equal(response.status(), 200, url);
        const png = decodePng(await response.body());
        assert.deepEqual([png.width, png.height], [size, size], url);
        // Opaque edge to edge: a launcher's mask or iOS's corners cut into the sea, not into
        // a transparent hole.
        assert.equal(png.pixels[3], 255, `${url} is transparent in its corner`);
      }
    } finally {
      await context.close();
    }
  });
});

describe("a second visit", () => {
  it("plays with no network", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await openGame(context, chromium.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await context.setOffline(true);
      await page.reload();
      await waitForRunning(page);
      await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
      const state = await waitForState(page, (s) => s.playMode && s.distance > 0);
      assert.ok(state.playMode && state.distance > 0, `offline, no run: ${JSON.stringify(state)}`);
      await keepScreenshot(page, "offline-second-visit");
    } finally {
      await context.close();
    }
  });

  it("after a new build gets the new page and keeps only the new build's files", async () => {
    // A copy of the site to rebuild under the browser's feet: the new build's page says so,
    // and its worker has another build name.
    const folder = mkdtempSync(join(tmpdir(), "korvana-site-"));
    cpSync(kBuild, folder, { recursive: true });
    const server = await serve(folder);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const context = await phoneContext(chromium.browser);
    try {
      const page = await openGame(context, url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const stores = () => page.evaluate(() => caches.keys());
      const [oldStore] = await stores();
      assert.match(oldStore, /^korvana-/);

      for (const name of ["index.html.br", "index.html.gz", "sw.js.br", "sw.js.gz"]) {
        rmSync(join(folder, name));
      }
      const pagePath = join(folder, "index.html");
      writeFileSync(pagePath, readFileSync(pagePath, "utf8").replace("<title>", "<title>New build: "));
      const workerPath = join(folder, "sw.js");
      writeFileSync(workerPath, readFileSync(workerPath, "utf8").replace(/const kBuild = "(\w+)"/,
                                                                         'const kBuild = "$1next"'));

      await page.reload();
      await waitForRunning(page);
      assert.match(await page.title(), /^New build: /);
      // The browser looks for a new worker after a visit in its own time; the test asks now.
      await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.update()));
      const until = Date.now() + 15000;
      let swapped = await stores();
      while (!(swapped.length === 1 && swapped[0] !== oldStore) && Date.now() < until) {
        await page.waitForTimeout(200);
        swapped = await stores();
      }
      assert.deepEqual(swapped, [oldStore + "next"], "the old build's store is still kept");
    } finally {
      await context.close();
      await new Promise((done) => server.close(done));
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe("the download", () => {
  it("fetches the program and its code at once, with a bar that fills as they arrive", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await context.newPage();
      // Slow enough for the bar to be seen moving: about 1.5 s for the compressed game.
      const cdp = await context.newCDPSession(page);
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", {
        offline: false, latency: 20, downloadThroughput: 200 * 1024, uploadThroughput: 200 * 1024,
      });
      await page.addInitScript(() => {
        window.barWidths = [];
        new MutationObserver(() => {
          const bar = document.getElementById("progress");
          window.barWidths.push([performance.now(), parseFloat(bar.style.width) || 0]);
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
      });
      await page.goto(chromium.url);
      await waitForRunning(page);
      const { widths, program, code } = await page.evaluate(() => {
        const timing = (pattern) => performance.getEntriesByType("resource")
          .find((e) => pattern.test(e.name));
        const { startTime, responseEnd } = timing(/korvana\.[0-9a-f]+\.wasm$/);
        const js = timing(/korvana\.[0-9a-f]+\.js$/);
        return { widths: window.barWidths, program: { startTime, responseEnd },
                 code: { startTime: js.startTime, responseEnd: js.responseEnd } };
      });
      assert.ok(code.startTime < program.responseEnd,
                "the code is asked for only once the program has arrived");

      const seen = widths.map(([, w]) => w);
      assert.ok(seen.some((w) => w > 10 && w < 90), `the bar jumped: ${seen.join(" ")}`);
      assert.deepEqual(seen, [...seen].sort((a, b) => a - b), `the bar went back: ${seen.join(" ")}`);
      const full = widths.find(([, w]) => w === 100);
      assert.ok(full, `the bar never filled: ${seen.join(" ")}`);
      // Full only when the last byte is in (the page reads a chunk a moment after it lands).
      const lastByte = Math.max(program.responseEnd, code.responseEnd);
      assert.ok(full[0] >= lastByte - 50,
                `full at ${full[0].toFixed(0)} ms, the download ended at ${lastByte.toFixed(0)} ms`);
    } finally {
      await context.close();
    }
  });
});

describe("a phone", () => {
  it("draws at its own three device pixels per CSS pixel", async () => {
    const context = await chromium.browser.newContext(
      { viewport: kPhone, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    try {
      const page = await openGame(context, chromium.url);
      const state = await gameState(page);
      assert.deepEqual(state.screen, [kPhone.width * 3, kPhone.height * 3]);
      await keepScreenshot(page, "home-at-density-3");
    } finally {
      await context.close();
    }
  });

  it("asks for full screen at the first tap, which still starts the run", async () => {
    const context = await phoneContext(chromium.browser);
    await context.addInitScript(() => {
      window.fullScreenAsked = 0;
      Element.prototype.requestFullscreen = function () {
        window.fullScreenAsked += 1;
        return Promise.resolve();
      };
    });
    try {
      const page = await openGame(context, chromium.url);
      await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
      const state = await waitForState(page, (s) => s.playMode && s.distance > 0);
      assert.ok(state.playMode, `the first tap did not start a run: ${JSON.stringify(state)}`);
      await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
      assert.equal(await page.evaluate(() => window.fullScreenAsked), 1);
    } finally {
      await context.close();
    }
  });

  // The first tap asks for full screen for real here; after it, and after the player has left
  // full screen, a change of shape gives the game the canvas's own pixels, and a tap lands on
  // the button drawn under it.
  it("fits and takes taps at every change of shape in and after full screen", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await openGame(context, chromium.url);
      const fullScreen = () => page.evaluate(() => Boolean(document.fullscreenElement));
      await tapButton(page, "GUIManager.ChangeTopMenuState");
      await page.waitForFunction(() => document.fullscreenElement, null, { timeout: 10000 });
      let menuDown = true;
      const shapes = [{ width: 667, height: 375 }, { width: 1024, height: 768 },
                      { width: 882, height: 378 }, kPhone];
      for (const [i, shape] of shapes.entries()) {
        if (i === 2) await page.evaluate(() => document.exitFullscreen());
        await page.setViewportSize(shape);
        const where = `${shape.width}x${shape.height}${await fullScreen() ? " in full screen" : ""}`;
        const fitted = await waitForState(
          page, (s) => s.screen[0] === shape.width * 2 && s.screen[1] === shape.height * 2, 5000);
        assert.deepEqual(fitted.screen, [shape.width * 2, shape.height * 2], `${where}: the game's screen`);
        const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        assert.deepEqual(drawn, fitted.screen, `${where}: the canvas's pixels`);
        await waitForState(page, (s) => s.topMenuDown === menuDown, 5000);
        await tapButton(page, "GUIManager.ChangeTopMenuState");
        menuDown = !menuDown;
        const tapped = await waitForState(page, (s) => s.topMenuDown === menuDown, 5000);
        assert.equal(tapped.topMenuDown, menuDown, `${where}: a tap on the menu's arrow missed it`);
      }
    } finally {
      await context.close();
    }
  });

  it("keeps the game inside the safe area of a phone with a notch", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await openGame(context, chromium.url);
      // What a notched phone held sideways reports: the notch on the left, a rounded corner
      // on the right, the home bar at the bottom.
      await page.addStyleTag({ content: ":root { --safe-left: 47px; --safe-right: 47px; --safe-bottom: 21px; }" });
      const inner = { width: kPhone.width - 94, height: kPhone.height - 21 };
      const state = await waitForState(page, (s) => s.screen[0] === inner.width * 2);
      assert.deepEqual(state.screen, [inner.width * 2, inner.height * 2]);
      for (const target of state.targets) {
        const [left, top] = await toPage(page, state, target.rect);
        const [right, bottom] = await toPage(page, state, [target.rect[0] + target.rect[2],
                                                           target.rect[1] + target.rect[3]]);
        const onScreen = right > 0 && left < kPhone.width;
        if (!onScreen) continue;
        assert.ok(left >= 47 && right <= kPhone.width - 47 && bottom <= kPhone.height - 21,
                  `${target.path} at ${[left, top, right, bottom].map(Math.round)} is outside the safe area`);
      }
      await keepScreenshot(page, "notched-phone");
      // Touches are placed from the canvas's corner, not the page's.
      await tapButton(page, "GUIManager.ChangeTopMenuState");
      const opened = await waitForState(page, (s) => s.topMenuDown, 5000);
      assert.ok(opened.topMenuDown, "a tap on the menu's arrow missed it");
    } finally {
      await context.close();
    }
  });

  // Turned upright, the page covers the game with its notice; losing focus hides it too.
  const cases = [
    {
      name: "turned upright",
      away: (page) => page.setViewportSize({ width: kPhone.height, height: kPhone.width }),
      back: (page) => page.setViewportSize(kPhone),
    },
    {
      name: "losing focus",
      away: (page) => page.evaluate(() => window.dispatchEvent(new FocusEvent("blur"))),
      back: (page) => page.evaluate(() => window.dispatchEvent(new FocusEvent("focus"))),
    },
  ];
  for (const { name, away, back } of cases) {
    it(`pauses a run when ${name}, and it stays paused`, async () => {
      const context = await phoneContext(chromium.browser);
      try {
        const page = await openGame(context, chromium.url);
        await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
        const running = await waitForState(page, (s) => s.playMode && s.distance > 0);
        assert.ok(running.playMode, `no run: ${JSON.stringify(running)}`);
        await away(page);
        const paused = await waitForState(page, (s) => s.paused, 5000);
        assert.ok(paused.paused, `${name}, the run goes on: ${JSON.stringify(paused)}`);
        await page.waitForTimeout(1000);
        assert.equal((await gameState(page)).distance, paused.distance, "the paused run moved");
        if (name === "turned upright") await keepScreenshot(page, "turned-upright");
        await back(page);
        await page.waitForTimeout(500);
        assert.ok((await gameState(page)).paused, "the run went on by itself");
      } finally {
        await context.close();
      }
    });
  }
});
