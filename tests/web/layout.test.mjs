// Every screen of the game at every landscape shape from a 4:3 tablet to a 21:9 phone: each
// usable button lies wholly on the screen, no two overlap, and each is at least 44 CSS pixels
// both ways, the least a fingertip hits reliably. One phone walks through the screens and is
// reshaped at each; a screenshot of every screen at every shape is kept. The stand-ins' panels
// (the leaderboard and its sign-in note, the alert, the rewarded ad) and the revive offer,
// which go by themselves or by a tap, are opened afresh at each shape.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import {
  finger, gameState, keepScreenshot, openGame, startBrowser, tapButton, waitForState,
} from "./browser.mjs";

export const kShapes = [
  { name: "4x3", width: 1024, height: 768 },
  { name: "16x9", width: 667, height: 375 },
  { name: "19.5x9", width: 844, height: 390 },
  { name: "21x9", width: 882, height: 378 },
];
const kPhone = kShapes[2];
const kLeastTarget = 44;
// Sizes are checked in CSS pixels, which the density leaves alone; one device pixel per CSS
// pixel keeps software drawing quick.
const kDensity = 1;

// Areas that take a touch anywhere on them (the play area, a panel's shade) are not buttons a
// finger aims at; they lie under the buttons by design.
const isArea = (rect, width, height) => rect[2] * rect[3] > 0.25 * width * height;

function overlap(a, b) {
  const w = Math.min(a[0] + a[2], b[0] + b[2]) - Math.max(a[0], b[0]);
  const h = Math.min(a[1] + a[3], b[1] + b[3]) - Math.max(a[1], b[1]);
  return w > 0.5 && h > 0.5;
}

// What is wrong with the usable buttons on screen now, in words; empty when all is well.
export function layoutProblems(state, viewport) {
  const perPoint = state.screen[0] / viewport.width;
  const css = (rect) => rect.map((v) => v / perPoint);
  // A menu slid away past an edge is out of sight and out of reach; half a button is not.
  const buttons = state.targets
    .map((t) => ({ name: t.path, rect: css(t.rect) }))
    .filter((b) => !isArea(b.rect, viewport.width, viewport.height))
    .filter(({ rect: [x, y, w, h] }) =>
      x < viewport.width && y < viewport.height && x + w > 0 && y + h > 0);
  const problems = [];
  const round = (rect) => rect.map((v) => Math.round(v)).join(",");
  for (const b of buttons) {
    const [x, y, w, h] = b.rect;
    if (x < -0.5 || y < -0.5 || x + w > viewport.width + 0.5 || y + h > viewport.height + 0.5) {
      problems.push(`${b.name} [${round(b.rect)}] is not wholly on the screen`);
    }
    if (w < kLeastTarget || h < kLeastTarget) {
      problems.push(`${b.name} is ${w.toFixed(1)}x${h.toFixed(1)} CSS px`);
    }
  }
  for (let i = 0; i < buttons.length; ++i) {
    for (let j = i + 1; j < buttons.length; ++j) {
      if (overlap(buttons[i].rect, buttons[j].rect)) {
        problems.push(`${buttons[i].name} [${round(buttons[i].rect)}] overlaps ` +
                      `${buttons[j].name} [${round(buttons[j].rect)}]`);
      }
    }
  }
  return problems;
}

// Menus slide and panels grow in: waits until the buttons stand still.
async function settle(page) {
  let before = JSON.stringify((await gameState(page)).targets);
  for (;;) {
    await page.waitForTimeout(150);
    const now = JSON.stringify((await gameState(page)).targets);
    if (now === before) return;
    before = now;
  }
}

// The stand-ins' note takes no pointer, but it must lie on the screen and cover no button.
function noteProblems(state, viewport) {
  if (!state.note) return [`${viewport.name}: no note`];
  const perPoint = state.screen[0] / viewport.width;
  const css = (rect) => rect.map((v) => v / perPoint);
  const note = css(state.note);
  const [x, y, w, h] = note;
  const problems = [];
  if (x < -0.5 || y < -0.5 || x + w > viewport.width + 0.5 || y + h > viewport.height + 0.5) {
    problems.push(`the note [${note.map(Math.round)}] is not wholly on the screen`);
  }
  for (const target of state.targets) {
    const rect = css(target.rect);
    if (!isArea(rect, viewport.width, viewport.height) && overlap(note, rect)) {
      problems.push(`the note covers ${target.path}`);
    }
  }
  return problems.map((problem) => `${viewport.name}: ${problem}`);
}

async function reshape(page, shape) {
  // A tap just made is handed to the game at its next frame, placed on the layout of that
  // moment: the page is reshaped only once the tap has had its frames under the old shape.
  await settle(page);
  await page.setViewportSize({ width: shape.width, height: shape.height });
  const fitted = await waitForState(
    page, (s) => s.screen[0] === shape.width * kDensity && s.screen[1] === shape.height * kDensity);
  assert.deepEqual(fitted.screen, [shape.width * kDensity, shape.height * kDensity],
                   `the game's screen at ${shape.name}`);
  await settle(page);
}

async function problemsNow(page, screenName, shape) {
  await keepScreenshot(page, `layout-${screenName}-${shape.name}`);
  const state = await gameState(page);
  return layoutProblems(state, shape).map((problem) => `${shape.name}: ${problem}`);
}

// Reshapes the page to each shape, lets the game fit itself, checks and keeps a screenshot;
// comes back to the phone's shape. Returns the problems of all shapes.
async function checkEveryShape(page, screenName) {
  const problems = [];
  for (const shape of kShapes) {
    await reshape(page, shape);
    problems.push(...await problemsNow(page, screenName, shape));
  }
  await reshape(page, kPhone);
  return problems;
}

// The same for what goes by itself (a panel with a countdown, the revive offer): at each
// shape `open` brings it up and `shown` says, of the game's state, that it is up; then it is
// checked and `close` takes it away (after the last shape too unless `keepLast`). Ends at the
// phone's shape.
async function checkEachShapeOpened(page, screenName, { open, shown, close, keepLast = false }) {
  const problems = [];
  for (const shape of kShapes) {
    await reshape(page, shape);
    problems.push(...(await open() ?? []));
    const state = await waitForState(page, shown, 60000);
    assert.ok(shown(state), `${screenName} did not show at ${shape.name}: ${JSON.stringify(state)}`);
    await settle(page);
    problems.push(...await problemsNow(page, screenName, shape));
    if (keepLast && shape === kShapes.at(-1)) break;
    await close();
    const after = await waitForState(page, (s) => !shown(s), 5000);
    assert.ok(!shown(after), `${screenName} did not close at ${shape.name}: ${JSON.stringify(after)}`);
  }
  await reshape(page, kPhone);
  return problems;
}

const hasButton = (handler) => (s) => Boolean(s.buttons[handler]);

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

describe("every screen at every landscape shape", () => {
  let context, page;
  before(async () => {
    context = await chromium.browser.newContext(
      { viewport: kPhone, isMobile: true, hasTouch: true, deviceScaleFactor: kDensity });
    // A new player's profile with a revive in stock for each shape's revive offer (a profile
    // is read whole when its coins are there).
    await context.addInitScript((revives) => {
      if (localStorage.getItem("Coin ammount")) return;
      const profile = { "Coin ammount": 1500, "AudioEnabled": 1, "Revive": revives };
      for (const [key, value] of Object.entries(profile)) localStorage.setItem(key, String(value));
    }, kShapes.length);
    page = await openGame(context, chromium.url);
  });
  after(async () => { await context?.close(); });

  const noProblems = (problems) => assert.deepEqual(problems, [], problems.join("\n"));
  const fits = async (screenName) => noProblems(await checkEveryShape(page, screenName));
  const fitsEachTimeOpened = async (screenName, steps) =>
    noProblems(await checkEachShapeOpened(page, screenName, steps));

  it("fits the alert", () => fitsEachTimeOpened("alert", {
    // Sharing before any screenshot is saved.
    open: () => tapButton(page, "LevelManager.ShareScreenshot"),
    shown: hasButton("StandIns.OK"),
    close: () => tapButton(page, "StandIns.OK"),
  }));

  it("fits the home screen", () => fits("home"));

  it("fits the top menu", async () => {
    await tapButton(page, "GUIManager.ChangeTopMenuState");
    await waitForState(page, (s) => s.topMenuDown);
    await fits("top-menu");
  });

  it("fits the leaderboard and the note of its sign-in", () => fitsEachTimeOpened("leaderboard", {
    open: async () => {
      // Signed out, the first press signs in, with a note high on the screen.
      await tapButton(page, "GUIManager.ShowLeaderboardUI");
      const noted = await waitForState(page, (s) => s.note);
      const shape = kShapes.find((k) => k.width === page.viewportSize().width);
      await keepScreenshot(page, `layout-note-${shape.name}`);
      await tapButton(page, "GUIManager.ShowLeaderboardUI");
      return noteProblems(noted, shape);
    },
    shown: hasButton("StandIns.Close"),
    close: async () => {
      await tapButton(page, "StandIns.Close");
      await tapButton(page, "GUIManager.SignOut");
    },
  }));

  it("fits the mission menu", async () => {
    await tapButton(page, "GUIManager.ToggleMissionMenu");
    await fits("missions");
    await tapButton(page, "GUIManager.ToggleMissionMenu");
    // The panel fades out over the menu column.
    await page.waitForTimeout(800);
  });

  it("fits the shop", async () => {
    await tapButton(page, "GUIManager.ToggleShopMenu");
    await waitForState(page, (s) => s.buttons["GUIManager.BuySpeed"]);
    await fits("shop");
    await fitsEachTimeOpened("rewarded-ad", {
      open: () => tapButton(page, "GUIManager.FreeCoins"),
      shown: hasButton("StandIns.Skip"),
      close: () => tapButton(page, "StandIns.Skip"),
    });
    // Powerups for the run's buttons and a revive for its offer.
    for (const item of ["BuySpeed", "BuyShield", "BuySonicBlast", "BuyRevive"]) {
      await tapButton(page, `GUIManager.${item}`);
    }
    const state = await gameState(page);
    const close = state.targets.filter((t) => t.handlers.includes("GUIManager.ToggleShopMenu"))
      .sort((a, b) => b.rect[0] - a.rect[0])[0];
    const perPoint = state.screen[0] / kPhone.width;
    await page.touchscreen.tap((close.rect[0] + close.rect[2] / 2) / perPoint,
                               (close.rect[1] + close.rect[3] / 2) / perPoint);
    await waitForState(page, (s) => !s.buttons["GUIManager.BuySpeed"]);
  });

  it("fits a run and its pause menu", async () => {
    await tapButton(page, "GUIManager.ChangeTopMenuState");
    const folded = await waitForState(page, (s) => !s.topMenuDown);
    assert.ok(!folded.topMenuDown, `the top menu did not fold: ${JSON.stringify(folded)}`);
    await tapButton(page, "GUIManager.PlayTrigger");
    const running = await waitForState(page, (s) => s.playMode && s.buttons["GUIManager.UseShield"]);
    assert.ok(running.playMode && running.buttons["GUIManager.UseShield"],
              `no run with its powerup buttons: ${JSON.stringify(running)}`);
    // Held up, away from the rocks, while the shapes change.
    const touch = await finger(page);
    await touch.press(kPhone.width / 2, kPhone.height / 2);
    await fits("run");
    await touch.lift();
    await tapButton(page, "GUIManager.PauseButton");
    await waitForState(page, (s) => s.paused);
    await fits("paused");
  });

  it("fits the revive offer", async () => {
    // Resumed before the first change of shape: a tap still waiting for its frame would be
    // placed on the next shape's layout.
    await tapButton(page, "GUIManager.PauseButton");
    const resumed = await waitForState(page, (s) => !s.paused);
    assert.ok(!resumed.paused, `the run did not resume: ${JSON.stringify(resumed)}`);
    // Left alone the submarine crashes; each offer is taken but the last, which runs out.
    await fitsEachTimeOpened("revive", {
      open: async () => {},
      shown: hasButton("GUIManager.RevivePlayer"),
      close: () => tapButton(page, "GUIManager.RevivePlayer"),
      keepLast: true,
    });
  });

  it("fits the finish screen", async () => {
    const finished = await waitForState(page, (s) => s.finishShown, 120000);
    assert.ok(finished.finishShown, `no finish screen: ${JSON.stringify(finished)}`);
    await fits("finish");
  });
});
