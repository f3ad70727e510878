// Every screen of the game at every landscape shape from a 4:3 tablet to a 21:9 phone: each
// usable button lies wholly on the screen, no two overlap, and each is at least 44 CSS pixels
// both ways, the least a fingertip hits reliably; each text a player sees lies on the screen and
// inside its panel, over no other text or button, and nothing is cut off by a picture drawn
// over part of it. One phone walks through the screens and is reshaped at each; a screenshot
// of every screen at every shape is kept. The stand-ins' panels (the leaderboard and its
// sign-in note, the alert, the rewarded ad) and the revive offer, which go by themselves or by
// a tap, are opened afresh at each shape.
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

const holds = (outer, inner) =>
  inner[0] >= outer[0] - 1 && inner[1] >= outer[1] - 1 &&
  inner[0] + inner[2] <= outer[0] + outer[2] + 1 && inner[1] + inner[3] <= outer[1] + outer[3] + 1;
const round = (rect) => rect.map((v) => Math.round(v)).join(",");
const isUnder = (path, ancestor) => path.startsWith(ancestor + "/");

// What the game says a player sees (its state's "seen": texts and opaque pictures in drawing
// order, each [path, left, top, width, height], a text's with the path of the picture it belongs
// in), in CSS pixels: { texts, pictures }, each { name, rect, order }, a text's with `within`.
function seenOnScreen(state, css, viewport) {
  // As with buttons: what has slid away past an edge is out of sight.
  const all = state.seen.map(([name, ...rest], order) =>
    ({ name, rect: css(rest.slice(0, 4)), order, within: rest[4] }))
    .filter(({ rect }) => overlap(rect, [0, 0, viewport.width, viewport.height]));
  const pictures = all.filter((p) => p.within === undefined);
  const rectOf = new Map(pictures.map((p) => [p.name, p.rect]));
  const texts = all.filter((t) => t.within !== undefined)
    .map((t) => ({ ...t, within: rectOf.get(t.within) }));
  return { texts, pictures };
}

// What is wrong with what a player sees: texts off the screen or out of their panel, over each
// other or a button, and texts and buttons partly hidden by a picture drawn over them. A text
// hidden whole (a panel over the menu's captions) is not seen and is left alone; so is what lies
// under a shade.
function seenProblems({ texts, pictures }, buttons, screen) {
  const problems = [];
  // The pictures drawn over part of `item` (not its own), and whether one hides it whole.
  const coverOf = (item) => {
    const over = pictures.filter((p) => p.order > item.order && !isUnder(p.name, item.name) &&
                                        overlap(p.rect, item.rect));
    return { over, whole: over.some((p) => holds(p.rect, item.rect)) };
  };
  const shown = [];
  for (const text of texts) {
    const { over, whole } = coverOf(text);
    if (whole) continue;
    shown.push(text);
    if (over.length > 0) problems.push(`text ${text.name} is cut off by ${over[0].name}`);
    const within = text.within ?? screen;
    if (!holds(within, text.rect)) {
      problems.push(`text ${text.name} [${round(text.rect)}] runs out of ` +
                    `${text.within ? "its panel" : "the screen"} [${round(within)}]`);
    }
  }
  for (let i = 0; i < shown.length; ++i) {
    for (let j = i + 1; j < shown.length; ++j) {
      if (overlap(shown[i].rect, shown[j].rect)) {
        problems.push(`text ${shown[i].name} [${round(shown[i].rect)}] overlaps text ` +
                      `${shown[j].name} [${round(shown[j].rect)}]`);
      }
    }
    for (const b of buttons) {
      if (!isUnder(shown[i].name, b.name) && overlap(shown[i].rect, b.rect)) {
        problems.push(`text ${shown[i].name} [${round(shown[i].rect)}] overlaps ${b.name}`);
      }
    }
  }
  // A picture (a button, a panel's piece) with part of it under another menu's or panel's; said
  // once for it and its own pictures. Within one (a ring of marks round an icon) pictures lie
  // over each other by design.
  const group = (name) => name.split("/").slice(0, 2).join("/");
  const cut = [];
  for (const picture of pictures) {
    if (isArea(picture.rect, screen[2], screen[3]) || cut.some((c) => isUnder(picture.name, c))) {
      continue;
    }
    const { over, whole } = coverOf(picture);
    const others = over.filter((p) => group(p.name) !== group(picture.name));
    if (whole || others.length === 0) continue;
    cut.push(picture.name);
    problems.push(`${picture.name} is cut off by ${others[0].name}`);
  }
  return problems;
}

// What is wrong with the usable buttons and the texts on screen now, in words; empty when all
// is well.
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
  problems.push(...seenProblems(seenOnScreen(state, css, viewport), buttons,
                                [0, 0, viewport.width, viewport.height]));
  return problems;
}

// Menus slide and panels grow in: waits until what is seen stands still.
async function settle(page) {
  // The revive offer's clock ticks away in pictures: the texts and buttons are what must settle.
  const still = (state) => JSON.stringify([state.targets, state.seen.filter((e) => e.length > 5)]);
  let before = still(await gameState(page));
  for (;;) {
    await page.waitForTimeout(150);
    const now = still(await gameState(page));
    if (now === before) return;
    before = now;
  }
}

// The stand-ins' note takes no pointer, but it must lie on the screen, and like everything else
// cover no button or text.
function noteProblems(state, viewport) {
  const note = state.seen.find(([name]) => name === "StandIns/Note");
  if (!note) return [`${viewport.name}: no note`];
  const perPoint = state.screen[0] / viewport.width;
  const rect = note.slice(1, 5).map((v) => v / perPoint);
  const problems = layoutProblems(state, viewport);
  if (!holds([0, 0, viewport.width, viewport.height], rect)) {
    problems.push(`the note [${round(rect)}] is not wholly on the screen`);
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
      const noted = await waitForState(page, (s) => s.seen.some(([name]) => name === "StandIns/Note"));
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
    // The panel shrinks away.
    const closed = await waitForState(page, (s) => !s.seen.some(([name]) => name === "UI/MissionMenu"));
    assert.ok(!closed.seen.some(([name]) => name === "UI/MissionMenu"), "the mission menu stays open");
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
