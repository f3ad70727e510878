// The page with a leaderboard server: it finds the server from its own address, asks for the
// board across origins when the leaderboard opens and shows the server's names; with the
// server gone it keeps the local board and plays on. A small stand-in that answers as
// korvana-server does notes what it was asked; then the real korvana-server of the desktop
// build takes a run played on the page and keeps the distance its own replay reaches.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import {
  keepScreenshot, kPhone, openGame, phoneContext, startBrowser, tapButton, waitForState,
} from "./browser.mjs";

const kServerBinary = resolve(dirname(fileURLToPath(import.meta.url)),
                              "../../build/debug/server/korvana-server");

let chromium;
before(async () => { chromium = await startBrowser(); });
after(async () => { await chromium?.close(); });

function boardServer() {
  const asked = [];
  const server = createServer((request, response) => {
    asked.push({ method: request.method, url: request.url, origin: request.headers.origin });
    const headers = { "Content-Type": "application/json", "Access-Control-Allow-Origin": "*",
                      "Access-Control-Allow-Headers": "Content-Type" };
    if (request.method === "OPTIONS") return response.writeHead(204, headers).end();
    response.writeHead(200, headers).end(JSON.stringify({ entries: [
      { rank: 1, name: "Bob <b>", distance: 4210 }, { rank: 2, name: "Ann", distance: 3300 }] }));
  });
  return new Promise((ready) => server.listen(0, "127.0.0.1", () => ready({ server, asked })));
}

async function openLeaderboard(page) {
  await tapButton(page, "GUIManager.ChangeTopMenuState");
  await tapButton(page, "GUIManager.SignOut");  // signs in the first time
  await page.waitForTimeout(300);
  await tapButton(page, "GUIManager.ShowLeaderboardUI");
}

describe("a page with a leaderboard server", () => {
  let board;
  before(async () => { board = await boardServer(); });
  after(async () => { await new Promise((done) => board.server.close(done)); });

  it("shows the server's board, asked for across origins", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const server = `http://127.0.0.1:${board.server.address().port}`;
      const page = await openGame(context, `${chromium.url}?leaderboard=${server}&player=Ann`);
      assert.ok(page.consoleLines.some((l) => l.includes(`leaderboard: ${server} as Ann`)),
                page.consoleLines.join("\n"));
      await openLeaderboard(page);
      const until = Date.now() + 10000;
      while (!board.asked.some((a) => a.url === "/leaderboards/Korvana?limit=10") && Date.now() < until)
        await page.waitForTimeout(100);
      const get = board.asked.find((a) => a.url === "/leaderboards/Korvana?limit=10");
      assert.ok(get, JSON.stringify(board.asked));
      assert.equal(get.origin, new URL(chromium.url).origin);
      await page.waitForTimeout(500);
      await keepScreenshot(page, "leaderboard-server");

      // The setting is remembered: the next visit without it still asks the server.
      board.asked.length = 0;
      const again = await openGame(context, chromium.url);
      assert.ok(again.consoleLines.some((l) => l.includes(`leaderboard: ${server} as Ann`)),
                again.consoleLines.join("\n"));
    } finally {
      await context.close();
    }
  });

  it("keeps the local board when the server cannot be reached", async () => {
    const context = await phoneContext(chromium.browser);
    try {
      // A port nothing listens on: the board server's, closed.
      const gone = await boardServer();
      const port = gone.server.address().port;
      await new Promise((done) => gone.server.close(done));
      const page = await openGame(context, `${chromium.url}?leaderboard=http://127.0.0.1:${port}`);
      await openLeaderboard(page);
      await page.waitForTimeout(1000);
      await keepScreenshot(page, "leaderboard-offline");
      assert.ok(!page.consoleLines.some((l) => l.startsWith("page error")), page.consoleLines.join("\n"));
    } finally {
      await context.close();
    }
  });
});

// korvana-server on a free port with a SQLite file of its own; resolves with its address.
function startScoreServer(folder) {
  const child = spawn(kServerBinary, ["--host", "127.0.0.1", "--port", "0", "--database",
                                      join(folder, "scores.sqlite"), "--replay-seconds", "120"],
                      { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((ready, fail) => {
    let said = "";
    child.stdout.on("data", (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) ready({ child, url: `http://127.0.0.1:${port[1]}` });
    });
    child.on("exit", (code) => fail(new Error(`korvana-server left with ${code}: ${said}`)));
  });
}

describe("a run played on the page and sent to korvana-server", () => {
  // scripts/test.sh builds the desktop (debug) first; the browser tests alone may not have it.
  const skip = existsSync(kServerBinary) ? false : `no ${kServerBinary}: build the debug preset`;
  let folder, scores;
  before(async () => {
    if (skip) return;
    folder = mkdtempSync(join(tmpdir(), "korvana-page-scores-"));
    scores = await startScoreServer(folder);
  });
  after(() => {
    scores?.child.kill("SIGTERM");
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  it("is stored at the distance the server's replay reaches, which is the run's", { skip },
     async () => {
    const context = await phoneContext(chromium.browser);
    try {
      const page = await openGame(context, `${chromium.url}?leaderboard=${scores.url}&player=Phone`);
      await page.touchscreen.tap(kPhone.width / 2, kPhone.height / 2);
      // Left alone at the bottom, the submarine meets the sea floor's obstacles.
      const finished = await waitForState(page, (s) => s.finishShown, 90000);
      assert.ok(finished.finishShown && finished.bestDistance > 0, JSON.stringify(finished));
      let entries = [];
      const until = Date.now() + 60000;
      while (!entries.some((e) => e.name === "Phone") && Date.now() < until) {
        await page.waitForTimeout(250);
        entries = (await (await fetch(`${scores.url}/leaderboards/Korvana`)).json()).entries;
      }
      assert.deepEqual(entries, [{ rank: 1, name: "Phone", distance: finished.bestDistance }],
                       page.consoleLines.join("\n"));
    } finally {
      await context.close();
    }
  });
});
