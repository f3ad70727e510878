// The page's start: the home screen shows while the rest of the art is still being painted,
// a press that comes before everything is ready says so and starts nothing, and a later visit
// reads the art the first one painted instead of painting it again, unless what was kept is
// damaged, which means painting afresh.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import {
  gameState, keepScreenshot, kPhone, openGame, phoneContext, startBrowser, waitForRunning,
  waitForState,
} from "./browser.mjs";

const kMiddle = { x: kPhone.width / 2, y: kPhone.height / 2 };
const kKeptLine = "web: the art painted on an earlier visit is used";

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

// The first bytes of the painted art the page keeps in IndexedDB (null when nothing is kept);
// with `damage`, one bit in the middle of what is kept is flipped first.
function keptArt(page, damage = false) {
  return page.evaluate((damage) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("korvana", 1);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const store = opening.result.transaction("art", "readwrite").objectStore("art");
      const reading = store.get("atlas");
      reading.onsuccess = () => {
        const bytes = reading.result;
        if (!bytes) return resolve(null);
        const head = Array.from(bytes.subarray(0, 8));
        if (!damage) return resolve(head);
        bytes[bytes.length >> 1] ^= 1;
        store.put(bytes, "atlas").onsuccess = () => resolve(head);
      };
    };
  }), damage);
}

async function waitForKeptArt(page) {
  const until = Date.now() + 30000;
  let head = await keptArt(page);
  while (!head && Date.now() < until) {
    await page.waitForTimeout(200);
    head = await keptArt(page);
  }
  return head;
}

async function playsAtATap(page) {
  await page.touchscreen.tap(kMiddle.x, kMiddle.y);
  return waitForState(page, (s) => s.playMode && s.distance > 0);
}

describe("the start of the page", () => {
  it("says it is getting ready at a press that comes too early, and plays once it is", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await context.newPage();
      // A slow phone: the rest of the art and the sound take seconds after the home screen.
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
      await page.goto(chromium.url);
      await page.waitForFunction(
        () => document.getElementById("loading").style.display === "none", null,
        { timeout: 120000 });
      const early = await page.evaluate(() => Boolean(window.Module.gameReady));
      assert.equal(early, false, "ready as soon as the home screen shows: nothing to test");
      await page.touchscreen.tap(kMiddle.x, kMiddle.y);
      await page.waitForFunction(
        () => getComputedStyle(document.getElementById("getting-ready")).display !== "none");
      await keepScreenshot(page, "getting-ready");
      const state = await gameState(page);
      assert.equal(state.playMode, false, "a run started before its art and sound were ready");

      await waitForRunning(page);
      assert.equal(
        await page.evaluate(() => getComputedStyle(document.getElementById("getting-ready")).display),
        "none", "the note stays once the game is ready");
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
      const played = await playsAtATap(page);
      assert.ok(played.playMode, `no run once ready: ${JSON.stringify(played)}`);
    } finally {
      await context.close();
    }
  });

  it("uses the art it kept on a later visit, and paints afresh when what it kept is damaged",
     async () => {
       const context = await phoneContext(chromium.browser);
       try {
         const page = await openGame(context, chromium.url);
         assert.ok(!page.consoleLines.includes(kKeptLine), "a first visit found art kept");
         // The desktop's atlas file, under the build's key.
         assert.deepEqual(await waitForKeptArt(page), [..."KVATLAS2"].map((c) => c.charCodeAt(0)));

         await page.reload();
         await waitForRunning(page);
         assert.ok(page.consoleLines.includes(kKeptLine), page.consoleLines.join("\n"));
         await keepScreenshot(page, "home-from-kept-art");

         // A flipped bit in the middle of the picture's rows.
         await keptArt(page, true);
         page.consoleLines.length = 0;
         await page.reload();
         await waitForRunning(page);
         assert.ok(!page.consoleLines.includes(kKeptLine), "damaged art was used");
         assert.ok(page.consoleLines.some((l) => /damaged; painting the art afresh/.test(l)),
                   page.consoleLines.join("\n"));
         const played = await playsAtATap(page);
         assert.ok(played.playMode, `no run on art painted afresh: ${JSON.stringify(played)}`);

         // What was painted afresh is kept whole again.
         page.consoleLines.length = 0;
         await page.reload();
         await waitForRunning(page);
         assert.ok(page.consoleLines.includes(kKeptLine), page.consoleLines.join("\n"));
       } finally {
         await context.close();
       }
     });
});
