// One run, two builds: the bot's run recorded by the desktop build plays back in the browser's
// build (the page's code compiled to WebAssembly, under Node) to the same distance, coins and
// crash frame, and the browser's build, letting the bot play the same seed, records the very
// same replay, which the desktop build plays back to the same frame again.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, it } from "node:test";
import { kWebBuild, loadReplayTool } from "./replay-tool.mjs";

// The desktop build the test command makes first (or another, named by KORVANA_NATIVE).
const kNative = [
  process.env.KORVANA_NATIVE,
  resolve(kWebBuild, "../debug/korvana"),
  resolve(kWebBuild, "../release/korvana"),
].find((path) => path && existsSync(path));
const kSeed = 7;

let tool;
let folder;

function lastJsonLine(text) {
  return JSON.parse(text.trim().split("\n").pop());
}

function native(...args) {
  return lastJsonLine(execFileSync(kNative, args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }));
}

function verifyInBrowserBuild(replay) {
  return tool.verify(replay);
}

before(async () => {
  assert.ok(kNative, "build the desktop game first: cmake --preset debug && cmake --build --preset debug");
  tool = await loadReplayTool();
  folder = mkdtempSync(join(tmpdir(), "korvana-replay-"));
});

after(() => rmSync(folder, { recursive: true, force: true }));

it("plays runs recorded by the desktop build to the same frame, and records the same runs", () => {
  const desktopReplay = join(folder, "desktop.json");
  const run = native("--headless", "--memory-save", "--bot", "--runs", "1", "--seed", `${kSeed}`,
    "--record", desktopReplay);
  assert.notEqual(run.crashed_into, null, "the bot's run ends in a crash");
  const onDesktop = native("--headless", "--replay", desktopReplay);
  assert.deepEqual({ distance: onDesktop.distance, coins: onDesktop.coins },
    { distance: run.distance, coins: run.coins });

  const inBrowser = verifyInBrowserBuild(readFileSync(desktopReplay, "utf8"));
  assert.equal(inBrowser.valid, true, inBrowser.error);
  assert.deepEqual(
    { distance: inBrowser.distance, coins: inBrowser.coins, crash_frame: inBrowser.crash_frame },
    onDesktop);

  // The other way: the browser's build records, the desktop plays it back.
  const browserReplay = tool.botRecord(kSeed, 1);
  assert.equal(browserReplay, readFileSync(desktopReplay, "utf8").trim(),
    "the bot steers the same on both builds, frame for frame");
  writeFileSync(join(folder, "browser.json"), browserReplay);
  assert.deepEqual(native("--headless", "--replay", join(folder, "browser.json")), onDesktop);
});

it("refuses in the browser's build what the desktop build refuses", () => {
  const refused = verifyInBrowserBuild('{"replay": 1, "build": "0000000000000000", "seed": 1}');
  assert.equal(refused.valid, false);
  assert.match(refused.error, /^replay refused: /);
});
