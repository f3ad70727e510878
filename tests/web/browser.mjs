// The page under test: the web build served on this machine and opened in headless Chromium
// as a phone held sideways (touch, mobile viewport), with a way to read the game's state.
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const kBuild = resolve(here, "../../build/web/site");
export const kArtifacts = resolve(here, "../../build/web-test-artifacts");
export const kPhone = { width: 844, height: 390 };

function chromiumOnPath() {
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"])
    .toString().trim();
}

// Software WebGL 2, nothing from the network; the sandbox cannot start as root.
function chromiumFlags() {
  const flags = [
    "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--disable-gpu",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run",
    // A page the tests hide on purpose must be the only reason its frames stop.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
  ];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return flags;
}

// The site served is the build's, or another folder (a benchmark compares two builds).
export async function startBrowser(site = kBuild) {
  const server = await serve(site);
  // Playwright gives every launch a fresh user-data-dir of its own.
  const browser = await chromium.launch({ executablePath: chromiumOnPath(), args: chromiumFlags() });
  return {
    browser,
    url: `http://127.0.0.1:${server.address().port}/`,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A phone held sideways. Each context has its own localStorage.
export function phoneContext(browser) {
  return browser.newContext({ viewport: kPhone, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
}

// Opens the page and waits until the game runs; collects its console lines.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.consoleLines = [];
  page.on("console", (message) => page.consoleLines.push(message.text()));
  page.on("pageerror", (error) => page.consoleLines.push("page error: " + error.message));
  await page.goto(url);
  await waitForRunning(page);
  return page;
}

// Until the game is ready (all its art and sound made) a tap only says "Getting ready", so a
// test that plays waits for that too.
export async function waitForRunning(page) {
  await page.waitForFunction(() => document.getElementById("loading").style.display === "none",
                             null, { timeout: 60000 });
  await page.waitForFunction(() => window.Module.gameReady, null, { timeout: 60000 });
}

export function gameState(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._korvana_state())));
}

// Polls the game's state until `test` holds; the last state seen is returned either way, so a
// failing check can say what the game was doing.
export async function waitForState(page, test, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  let state = await gameState(page);
  while (!test(state) && Date.now() < until) {
    await page.waitForTimeout(100);
    state = await gameState(page);
  }
  return state;
}

// One finger that stays on the glass until lifted, straight through the browser's input layer
// (Playwright's own touchscreen only taps).
export async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  return {
    press: (x, y) => cdp.send("Input.dispatchTouchEvent",
                              { type: "touchStart", touchPoints: [{ id: 1, x, y }] }),
    lift: () => cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }),
  };
}

export async function keepScreenshot(page, name) {
  mkdirSync(kArtifacts, { recursive: true });
  const path = join(kArtifacts, name + ".png");
  return { path, png: await page.screenshot({ path }) };
}

// The canvas's place on the page (it keeps clear of a notch) and its drawing-buffer pixels per
// CSS pixel.
export async function canvasPlace(page, state) {
  const [left, top, width] = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return [r.left, r.top, r.width];
  });
  return { left, top, perPoint: state.screen[0] / width };
}

// A point in drawing-buffer pixels (as the game's state gives it) on the page, in CSS pixels.
export async function toPage(page, state, [x, y]) {
  const { left, top, perPoint } = await canvasPlace(page, state);
  return [left + x / perPoint, top + y / perPoint];
}

// Taps (or, without touch, clicks) the usable button bound to `handler`, where the game says
// it is, once it has stopped moving (menus slide in).
export async function tapButton(page, handler) {
  const place = (s) => s.buttons[handler] && s.buttons[handler].join();
  let before = await waitForState(page, (s) => place(s));
  let state = before;
  do {
    before = state;
    await page.waitForTimeout(100);
    state = await gameState(page);
  } while (place(state) !== place(before));
  if (!place(state)) throw new Error(`no usable button for ${handler}: ${JSON.stringify(state)}`);
  const [x, y] = await toPage(page, state, state.buttons[handler]);
  const touch = await page.evaluate(() => navigator.maxTouchPoints > 0);
  await (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
}
