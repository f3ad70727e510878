// Shrinks JavaScript for the download: Emscripten's own pass only drops the spaces, and its
// closure step needs a compiler Debian does not have in a usable version. Terser (Debian's
// node-terser) also shortens the names. The page's scripts keep their top-level names; the
// program's are shortened too, all but `Module`, which the page makes before the program runs
// and reads the game's functions from.
//
//   NODE_PATH=/usr/share/nodejs node minify_js.mjs FILE.js     shrinks the program in place
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";

const { minify } = createRequire(import.meta.url)("terser");

export async function shortened(code, { program = false } = {}) {
  const result = await minify(code, {
    toplevel: program,
    compress: { passes: 2 },
    mangle: program ? { reserved: ["Module"] } : true,
  });
  return result.code;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const file = process.argv[2];
  if (!file) {
    console.error("usage: node minify_js.mjs FILE.js");
    process.exit(2);
  }
  writeFileSync(file, await shortened(readFileSync(file, "utf8"), { program: true }));
}
