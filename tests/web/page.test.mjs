// The web build as a player meets it on a phone held sideways: the page loads and draws,
// a tap starts a run, a held finger climbs, a crash ends on the finish screen, the profile is
// still there after a reload, and quitting keeps the page. Then what a browser adds: sharing,
// storage it refuses, a desktop's mouse and keys, a page hidden in the middle of a run.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, it } from "node:test";
import {
  finger, gameState, keepScreenshot, kPhone, openGame, phoneContext, startBrowser, tapButton,
  waitForRunning, waitForState,
} from "./browser.mjs";
import { decodePng, distinctColours } from "./png.mjs";
import { loadReplayTool } from "./replay-tool.mjs";

const kMiddle = { x: kPhone.width / 2, y: kPhone.height / 2 };

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

describe("a run on a phone", () => {
  let context, page, finished;
  before(async () => {
    context = await phoneContext(chromium.browser);
    page = await openGame(context, chromium.url);
  });
  after(async () => { await context?.close(); });

  it("fills the landscape screen and draws the sea at the home screen", async () => {
    const state = await gameState(page);
    // Drawn at two device pixels per CSS pixel, the whole viewport.
    assert.deepEqual(state.screen, [kPhone.width * 2, kPhone.height * 2]);
    assert.equal(state.playMode, false);
    const { png } = await keepScreenshot(page, "home");
    const colours = distinctColours(decodePng(png));
    assert.ok(colours > 200, `the home screen shows only ${colours} colours`);
  });

  it("starts a run at a tap", async () => {
    await page.touchscreen.tap(kMiddle.x, kMiddle.y);
    const state = await waitForState(page, (s) => s.playMode && s.distance > 0);
    assert.ok(state.playMode, `no run after the tap: ${JSON.stringify(state)}`);
    assert.ok(state.distance > 0, `the run does not move: ${JSON.stringify(state)}`);
  });

  it("sounds once touched: the page's audio runs and the music plays", async () => {
    const sound = await page.waitForFunction(() => {
      const audio = window.Module.korvanaAudio;
      if (!audio || audio.context.state !== "running") return null;
      const now = audio.context.currentTime;
      const playing = audio.voices.filter((voice) => voice && now < voice.ends);
      const music = playing.find((voice) => voice.source.loop);
      if (!music) return null;
      const samples = music.source.buffer.getChannelData(0);
      return { voices: audio.voices.length, playing: playing.length,
               loudest: samples.reduce((most, x) => Math.max(most, Math.abs(x)), 0) };
    }, null, { timeout: 10000 });
    const { voices, playing, loudest } = await sound.jsonValue();
    assert.ok(voices > 1 && playing >= 1, `${playing} of ${voices} voices playing`);
    assert.ok(loudest > 0.1 && loudest <= 1, `the music peaks at ${loudest}`);
  });

  it("climbs while a finger is held and dives when it is lifted", async () => {
    const resting = (await gameState(page)).submarineY;
    const touch = await finger(page);
    await touch.press(kMiddle.x, kMiddle.y);
    const climbed = await waitForState(page, (s) => s.submarineY > resting + 1);
    await keepScreenshot(page, "climbing");
    await touch.lift();
    assert.ok(climbed.submarineY > resting + 1,
              `held from y ${resting}, the submarine is at ${climbed.submarineY}`);
    const dived = await waitForState(page, (s) => s.submarineY < climbed.submarineY - 0.5);
    assert.ok(dived.submarineY < climbed.submarineY - 0.5,
              `let go at y ${climbed.submarineY}, the submarine is at ${dived.submarineY}`);
  });

  it("ends a crashed run on the finish screen", async () => {
    // Left alone at the bottom, the submarine meets the sea floor's obstacles.
    finished = await waitForState(page, (s) => s.finishShown, 90000);
    await keepScreenshot(page, "finish");
    assert.ok(finished.finishShown, `no finish screen: ${JSON.stringify(finished)}`);
    assert.ok(finished.bestDistance > 0, `the run's distance was not kept: ${JSON.stringify(finished)}`);
  });

  it("keeps the finished run's replay, which plays back to the same distance", async () => {
    assert.ok(finished, "needs the finished run");
    // Real frame times and real touches: the replay still lands where the run did.
    const replay = await page.evaluate(() => Module.UTF8ToString(Module._korvana_last_replay()));
    const verdict = (await loadReplayTool()).verify(replay);
    assert.equal(verdict.valid, true, verdict.error);
    assert.equal(verdict.distance, finished.bestDistance);
    assert.ok(Number.isInteger(verdict.crash_frame));
  });

  it("keeps the best distance and the coins after a reload", async () => {
    assert.ok(finished, "needs the finished run");
    await page.reload();
    await waitForRunning(page);
    const reloaded = await gameState(page);
    assert.equal(reloaded.bestDistance, finished.bestDistance);
    assert.equal(reloaded.coins, finished.coins);
    const stored = await page.evaluate(() => ({
      best: localStorage.getItem("Best Distance"),
      coins: localStorage.getItem("Coin ammount"),
    }));
    assert.deepEqual(stored, { best: String(finished.bestDistance), coins: String(finished.coins) });
    await keepScreenshot(page, "after-reload");
  });

  it("answers the quit button by staying on the home screen", async () => {
    await tapButton(page, "GUIManager.ChangeTopMenuState");
    await tapButton(page, "GUIManager.QuitGame");
    const home = await waitForState(page, (s) => !s.topMenuDown);
    await keepScreenshot(page, "after-quit");
    assert.equal(home.topMenuDown, false, "the top menu stays down");
    assert.equal(home.playMode, false);
    assert.ok(page.consoleLines.includes("Game is exiting"), page.consoleLines.join("\n"));
    assert.ok(page.consoleLines.some((l) => l.includes("cannot close itself")),
              page.consoleLines.join("\n"));
  });
});

describe("sharing a screenshot from the home screen", () => {
  const kShare = "GUIManager.OneStepSharing";

  it("opens the share sheet with the picture where the browser shares files", async () => {
    const context = await phoneContext(chromium.browser);
    await context.addInitScript(() => {
      navigator.canShare = (data) => Boolean(data.files && data.files.length);
      navigator.share = (data) => {
        const file = data.files[0];
        window.sharedWith = { name: file.name, type: file.type, size: file.size, text: data.text };
        return Promise.resolve();
      };
    });
    try {
      const page = await openGame(context, chromium.url);
      await tapButton(page, kShare);
      const shared = await page.waitForFunction(() => window.sharedWith, null, { timeout: 10000 });
      const { name, type, size, text } = await shared.jsonValue();
      assert.match(name, /\.png$/);
      assert.equal(type, "image/png");
      assert.ok(size > 10000, `a picture of ${size} bytes`);
      assert.ok(text.length > 0, "no message with the picture");
    } finally {
      await context.close();
    }
  });

  it("downloads the picture where the browser cannot share files", async () => {
    const context = await phoneContext(chromium.browser);
    await context.addInitScript(() => { navigator.canShare = () => false; });
    try {
      const page = await openGame(context, chromium.url);
      const downloading = page.waitForEvent("download", { timeout: 10000 });
      await tapButton(page, kShare);
      const download = await downloading;
      assert.match(download.suggestedFilename(), /\.png$/);
      const { path } = await keepScreenshot(page, "shared-by-download");
      const picture = join(dirname(path), "shared-" + download.suggestedFilename());
      await download.saveAs(picture);
      const { width, height } = decodePng(readFileSync(picture));
      const { screen } = await gameState(page);
      assert.deepEqual([width, height], screen);
    } finally {
      await context.close();
    }
  });
});

describe("a browser that refuses storage", () => {
  it("plays on, shows the notice once and says so once in the console", async () => {
    const context = await phoneContext(chromium.browser);
    await context.addInitScript(() => {
      Storage.prototype.setItem = () => { throw new DOMException("refused", "QuotaExceededError"); };
    });
    try {
      const page = await openGame(context, chromium.url);
      await page.touchscreen.tap(kMiddle.x, kMiddle.y);
      const state = await waitForState(page, (s) => s.playMode && s.distance > 0);
      assert.ok(state.playMode && state.distance > 0, `no run: ${JSON.stringify(state)}`);
      // The first launch writes the new profile, and every run start saves the missions.
      const refusals = page.consoleLines.filter((l) => l.includes("keep the profile"));
      assert.equal(refusals.length, 1, page.consoleLines.join("\n"));
      assert.equal(state.coins, 1500);
      // The notice sits in a corner over the run for a few seconds, then goes for good.
      assert.ok(state.progressNotice, `no notice: ${JSON.stringify(state)}`);
      await keepScreenshot(page, "progress-not-saved");
      const gone = await waitForState(page, (s) => !s.progressNotice, 60000);
      assert.equal(gone.progressNotice, false);
    } finally {
      await context.close();
    }
  });
});

describe("a desktop browser", () => {
  let context, page;
  before(async () => {
    context = await chromium.browser.newContext({ viewport: { width: 960, height: 540 } });
    page = await openGame(context, chromium.url);
  });
  after(async () => { await context?.close(); });

  it("starts at a click, climbs on the space bar and pauses on Escape", async () => {
    await page.mouse.click(480, 270);
    const running = await waitForState(page, (s) => s.playMode && s.distance > 0);
    assert.ok(running.playMode, `no run after the click: ${JSON.stringify(running)}`);

    await page.keyboard.down(" ");
    const climbed = await waitForState(page, (s) => s.submarineY > running.submarineY + 1);
    await page.keyboard.up(" ");
    assert.ok(climbed.submarineY > running.submarineY + 1,
              `space held from y ${running.submarineY}, the submarine is at ${climbed.submarineY}`);

    await page.keyboard.press("Escape");
    const paused = await waitForState(page, (s) => s.paused);
    assert.ok(paused.paused, `Escape did not pause: ${JSON.stringify(paused)}`);
    await keepScreenshot(page, "paused-by-escape");
  });
});

describe("a page hidden in the middle of a run", () => {
  let context, page;
  before(async () => {
    context = await phoneContext(chromium.browser);
    page = await openGame(context, chromium.url);
  });
  after(async () => { await context?.close(); });

  // What the browser says when the player switches tabs or goes to the home screen.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState",
                          { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);

  it("stands still while hidden and comes back paused", async () => {
    await page.touchscreen.tap(kMiddle.x, kMiddle.y);
    const running = await waitForState(page, (s) => s.playMode && s.distance > 0);
    assert.ok(running.playMode, `no run: ${JSON.stringify(running)}`);

    await setHidden(true);
    const hidden = await gameState(page);
    // A first launch writes its missions without a flush; a hidden page keeps them.
    assert.notEqual(await page.evaluate(() => localStorage.getItem("Missions")), null,
                    "the missions are not in the page's storage");
    await page.waitForTimeout(1500);
    assert.equal((await gameState(page)).distance, hidden.distance, "the run went on while hidden");

    await setHidden(false);
    const shown = await waitForState(page, (s) => s.paused);
    assert.ok(shown.paused, `shown again, the run is not paused: ${JSON.stringify(shown)}`);
    assert.ok(shown.distance - hidden.distance <= 1,
              `the run jumped from ${hidden.distance} to ${shown.distance} metres`);
    await keepScreenshot(page, "paused-after-hidden");
  });
});

describe("a page being left", () => {
  it("keeps the whole profile in the page's storage", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await openGame(context, chromium.url);
      // A first launch writes its missions without a flush: only leaving keeps them.
      await page.evaluate(() => window.dispatchEvent(new Event("pagehide")));
      assert.notEqual(await page.evaluate(() => localStorage.getItem("Missions")), null,
                      "the missions were lost with the page");
    } finally {
      await context.close();
    }
  });
});
