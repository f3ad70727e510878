// What a player downloads to play: every file of the web build, raw and gzip-compressed (as a
// web server sends it), and the total against the budget.
//
//   node download-size.mjs [build/web]      prints the table; exits 1 over the budget
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

export const kBudgetBytes = 512 * 1024;

// Everything the page loads: the scene, the art, the sound and the font are inside the program.
export const kDownloaded = ["index.html", "page.js", "korvana.js", "korvana.wasm"];

export function measure(folder) {
  const files = kDownloaded.map((name) => {
    const bytes = readFileSync(join(folder, name));
    return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  const total = files.reduce(
    (sum, f) => ({ raw: sum.raw + f.raw, gzip: sum.gzip + f.gzip }), { raw: 0, gzip: 0 });
  return { files, total };
}

export function table({ files, total }) {
  const kb = (n) => (n / 1024).toFixed(1) + " KB";
  const row = (name, raw, gzip) => `| ${name} | ${raw} | ${gzip} |`;
  return [
    row("file", "raw", "gzip"),
    "|---|---:|---:|",
    ...files.map((f) => row(f.name, kb(f.raw), kb(f.gzip))),
    row("**total**", kb(total.raw), `**${kb(total.gzip)}** of ${kb(kBudgetBytes)}`),
  ].join("\n");
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || resolve(fileURLToPath(import.meta.url), "../../../build/web");
  const sizes = measure(folder);
  console.log(table(sizes));
  if (sizes.total.gzip > kBudgetBytes) {
    console.error(`The download is over its budget of ${kBudgetBytes} bytes gzip-compressed.`);
    process.exit(1);
  }
}
