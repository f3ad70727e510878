// What a player downloads to play: every file the page loads on a first visit, as the server
// sends it (the gzip and brotli copies the build made), and the total against the budget. The
// icons a phone fetches only to install the game are listed apart.
//
//   node download-size.mjs [build/web/site]      prints the table; exits 1 over the budget
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const kBudgetBytes = 300 * 1024;

// By name without the build's hash. The scene, the art, the sound and the font are inside the
// program; the service worker fetches again what the page loaded, which the browser's cache
// answers.
export const kDownloaded = ["index.html", "page.js", "korvana.js", "korvana.wasm",
                            "manifest.webmanifest", "sw.js", "favicon-32.png"];
export const kOnInstall = ["icon-192.png", "icon-512.png", "icon-maskable-512.png",
                           "apple-touch-icon.png"];

const plainName = (name) => name.replace(/\.[0-9a-f]{12}(\.[a-z]+)$/, "$1");

export function measure(site) {
  const onSite = readdirSync(site).filter((name) => !/\.(gz|br)$/.test(name));
  const sizeOf = (name) => {
    const file = onSite.find((f) => plainName(f) === name);
    if (!file) throw new Error(`${site} has no ${name}`);
    const path = join(site, file);
    const raw = readFileSync(path).length;
    // Without a compressed copy (a PNG) the file goes as it is.
    const sent = (suffix) => (existsSync(path + suffix) ? readFileSync(path + suffix).length : raw);
    return { name, raw, gzip: sent(".gz"), brotli: sent(".br") };
  };
  const files = kDownloaded.map(sizeOf);
  const total = files.reduce(
    (sum, f) => ({ raw: sum.raw + f.raw, gzip: sum.gzip + f.gzip, brotli: sum.brotli + f.brotli }),
    { raw: 0, gzip: 0, brotli: 0 });
  return { files, total, onInstall: kOnInstall.map(sizeOf) };
}

export function table({ files, total, onInstall }) {
  const kb = (n) => (n / 1024).toFixed(1) + " KB";
  const row = (name, raw, gzip, brotli) => `| ${name} | ${raw} | ${gzip} | ${brotli} |`;
  const rows = (list) => list.map((f) => row(f.name, kb(f.raw), kb(f.gzip), kb(f.brotli)));
  return [
    row("file", "raw", "gzip", "brotli"),
    "|---|---:|---:|---:|",
    ...rows(files),
    row("**total**", kb(total.raw), `**${kb(total.gzip)}** of ${kb(kBudgetBytes)}`,
        kb(total.brotli)),
    row("*on install only:*", "", "", ""),
    ...rows(onInstall),
  ].join("\n");
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] || resolve(fileURLToPath(import.meta.url), "../../../build/web/site");
  const sizes = measure(site);
  console.log(table(sizes));
  if (sizes.total.gzip > kBudgetBytes) {
    console.error(`The download is over its budget of ${kBudgetBytes} bytes gzip-compressed.`);
    process.exit(1);
  }
}
