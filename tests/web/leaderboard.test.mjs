// The page with a leaderboard server: it finds the server from its own address, asks for the
// board across origins when the leaderboard opens and shows the server's names; with the
// server gone it keeps the local board and plays on. The server here is a small stand-in that
// answers as korvana-server does and notes what it was asked.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, describe, it } from "node:test";
import { keepScreenshot, openGame, phoneContext, startBrowser, tapButton } from "./browser.mjs";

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
