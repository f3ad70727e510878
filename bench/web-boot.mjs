// How soon a player sees the home screen: the page's boot in headless Chromium, from the
// navigation and from the end of the download to the first frame of the game (when the
// loading screen goes), and to the moment everything is ready for a run (all art painted, all
// sound made), at this machine's speed and with the CPU slowed four times (as a modest
// phone), and the longest stall between two frames from the first frame to ready. A first
// visit paints the art; a later one reads what the first kept. A figure to read, not a test:
// nothing here fails on time.
//
//   node bench/web-boot.mjs [runs] [site folder...]      (after scripts/web-build.sh)
//
// With more than one site (two builds to compare), each round visits every site in turn, so
// that whatever else the machine does weighs on all alike.
import { kBuild, startBrowser, phoneContext } from "../tests/web/browser.mjs";

const runs = Number(process.argv[2] || 5);
const sites = process.argv.length > 3 ? process.argv.slice(3) : [kBuild];
const browsers = [];
for (const site of sites) browsers.push(await startBrowser(site));

// The page is watched from outside while it starts: Playwright's own waiting runs its helper
// script in the page, a long task on the very thread being timed (15 ms here, 60 at a quarter
// of the speed), so the bench asks through the bare protocol instead, a few times a second.
async function until(cdp, expression) {
  const giveUp = Date.now() + 120000;
  for (;;) {
    const { result } = await cdp.send("Runtime.evaluate", { expression, returnByValue: true });
    if (result.value) return;
    if (Date.now() > giveUp) throw new Error(`waited in vain for ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function visit(context, url, slowdown) {
  const page = await context.newPage();
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    await page.addInitScript(() => {
      new MutationObserver(() => {
        const loading = document.getElementById("loading");
        if (loading && loading.style.display === "none" && !window.homeShownAt) {
          window.homeShownAt = performance.now();
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
      // The animation frames from the first frame on: the longest time between two of them
      // is the worst stall a player sees while the game gets ready.
      window.frameTimes = [];
      const watchReady = (now) => {
        if (window.homeShownAt) window.frameTimes.push(now);
        if (window.Module && window.Module.gameReady) window.readyAt = performance.now();
        else requestAnimationFrame(watchReady);
      };
      requestAnimationFrame(watchReady);
    });
    await page.goto(url, { waitUntil: "commit" });
    await until(cdp, "!!(window.homeShownAt && window.readyAt)");
    // The art is kept in the page's store just after it is painted.
    await page.waitForTimeout(500);
    return await page.evaluate(() => {
      const downloaded = Math.max(...performance.getEntriesByType("resource")
        .filter((e) => /korvana\.[0-9a-f]+\.(js|wasm)$/.test(e.name)).map((e) => e.responseEnd));
      const times = window.frameTimes;
      let longestGap = 0;
      for (let i = 1; i < times.length; ++i) longestGap = Math.max(longestGap, times[i] - times[i - 1]);
      return {
        navigation: window.homeShownAt,
        afterDownload: window.homeShownAt - downloaded,
        ready: window.readyAt,
        longestGap,
      };
    });
  } finally {
    await page.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(0)} ms`;
try {
  for (const slowdown of [1, 4]) {
    const samples = sites.map(() => ({ first: [], later: [] }));
    for (let i = 0; i < runs; ++i) {
      for (const [at, chromium] of browsers.entries()) {
        const context = await phoneContext(chromium.browser);
        try {
          samples[at].first.push(await visit(context, chromium.url, slowdown));
          samples[at].later.push(await visit(context, chromium.url, slowdown));
        } finally {
          await context.close();
        }
      }
    }
    for (const [at, site] of sites.entries()) {
      if (sites.length > 1) console.log(site);
      for (const [name, visits] of Object.entries(samples[at])) {
        console.log(`CPU x${slowdown}, ${name} visit: first frame (home screen) ` +
                    `${ms(median(visits.map((s) => s.navigation)))} after navigation, ` +
                    `${ms(median(visits.map((s) => s.afterDownload)))} after the download; ` +
                    `ready for a run ${ms(median(visits.map((s) => s.ready)))} after navigation, ` +
                    `longest time between frames till then ` +
                    `${ms(median(visits.map((s) => s.longestGap)))} (median of ${runs})`);
      }
    }
  }
} finally {
  for (const chromium of browsers) await chromium.close();
}
