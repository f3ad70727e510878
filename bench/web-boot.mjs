// How soon a player sees the home screen: the page's boot in headless Chromium, from the
// navigation and from the end of the download to the first frame of the game, at this
// machine's speed and with the CPU slowed four times (as a modest phone). A figure to read,
// not a test: nothing here fails on time.
//
//   node bench/web-boot.mjs [runs]        (after scripts/web-build.sh)
import { startBrowser, phoneContext } from "../tests/web/browser.mjs";

const runs = Number(process.argv[2] || 5);
const chromium = await startBrowser();

async function boot(slowdown) {
  const context = await phoneContext(chromium.browser);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    await page.addInitScript(() => {
      new MutationObserver(() => {
        const loading = document.getElementById("loading");
        if (loading && loading.style.display === "none" && !window.homeShownAt) {
          window.homeShownAt = performance.now();
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
    });
    await page.goto(chromium.url);
    await page.waitForFunction(() => window.homeShownAt, null, { timeout: 120000 });
    return page.evaluate(() => {
      const downloaded = Math.max(...performance.getEntriesByType("resource")
        .filter((e) => /korvana\.[0-9a-f]+\.(js|wasm)$/.test(e.name)).map((e) => e.responseEnd));
      return { navigation: window.homeShownAt, afterDownload: window.homeShownAt - downloaded };
    });
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  for (const slowdown of [1, 4]) {
    const samples = [];
    for (let i = 0; i < runs; ++i) samples.push(await boot(slowdown));
    const nav = median(samples.map((s) => s.navigation));
    const after = median(samples.map((s) => s.afterDownload));
    console.log(`CPU x${slowdown}: home screen ${nav.toFixed(0)} ms after navigation, ` +
                `${after.toFixed(0)} ms after the download (median of ${runs})`);
  }
} finally {
  await chromium.close();
}
