// Shrinks the program's JavaScript in place: Emscripten's own pass only drops the spaces, and
// its closure step needs a compiler Debian does not have in a usable version. Terser (Debian's
// node-terser) also shortens every local and top-level name. `Module` keeps its name: the page
// makes it before the program runs and reads the game's functions from it.
//
//   NODE_PATH=/usr/share/nodejs node minify_js.mjs FILE.js
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";

const file = process.argv[2];
if (!file) {
  console.error("usage: node minify_js.mjs FILE.js");
  process.exit(2);
}
const { minify } = createRequire(import.meta.url)("terser");
const result = await minify(readFileSync(file, "utf8"), {
  toplevel: true,
  compress: { passes: 2 },
  mangle: { reserved: ["Module"] },
});
writeFileSync(file, result.code);
