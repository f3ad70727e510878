// Makes the folder a web server hands out: the game's files under names that carry their
// content's hash (so a browser or the service worker can never mix two builds), the page and
// its manifest with those names written in, the service worker with the list of files to keep,
// and each text file beside a brotli and a gzip copy made once here, for the server to send.
// page.js is shrunk by Terser (minify_js.mjs), as the program was when it was linked.
//
//   node build_site.mjs SOURCE_FOLDER PAGE_FOLDER SITE_FOLDER
// SOURCE_FOLDER holds the built korvana.js, korvana.wasm and the painted icons; PAGE_FOLDER the
// page's sources (index.html, page.js, manifest.webmanifest, sw.js). SITE_FOLDER is emptied.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { extname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

import { shortened } from "./minify_js.mjs";

const [source, pageSources, site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node build_site.mjs SOURCE_FOLDER PAGE_FOLDER SITE_FOLDER");
  process.exit(2);
}

// Compressed copies only where they help: PNG is compressed already.
const kCompressed = new Set([".html", ".js", ".wasm", ".webmanifest"]);

rmSync(site, { recursive: true, force: true });
mkdirSync(site, { recursive: true });

const names = new Map();  // plain name -> name on the site
const sizes = new Map();  // plain name -> bytes as built

function hashedName(name, bytes) {
  const hash = createHash("sha256").update(bytes).digest("hex").slice(0, 12);
  const dot = name.lastIndexOf(".");
  return `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
}

function write(siteName, bytes) {
  writeFileSync(join(site, siteName), bytes);
  if (!kCompressed.has(extname(siteName))) return;
  writeFileSync(join(site, siteName + ".gz"), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(site, siteName + ".br"), brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}

function publishHashed(name, bytes) {
  const siteName = hashedName(name, bytes);
  names.set(name, siteName);
  sizes.set(name, bytes.length);
  write(siteName, bytes);
}

// "@name@" becomes the file's name on the site; "@bytes:a,b@" the sum of their built sizes.
function fillIn(text) {
  return text.replace(/@([\w.:,-]+)@/g, (whole, key) => {
    if (key.startsWith("bytes:")) {
      return String(key.slice(6).split(",").reduce((sum, name) => sum + sizeOf(name), 0));
    }
    if (!names.has(key)) throw new Error(`the page names ${whole}, which the build did not make`);
    return names.get(key);
  });
}
function sizeOf(name) {
  if (!sizes.has(name)) throw new Error(`no size for ${name}`);
  return sizes.get(name);
}

for (const name of ["korvana.js", "korvana.wasm"]) publishHashed(name, readFileSync(join(source, name)));
for (const name of ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png",
                    "favicon-32.png"]) {
  publishHashed(name, readFileSync(join(source, "icons", name)));
}
publishHashed("page.js", Buffer.from(await shortened(readFileSync(join(pageSources, "page.js"), "utf8"))));
publishHashed("manifest.webmanifest",
              Buffer.from(fillIn(readFileSync(join(pageSources, "manifest.webmanifest"), "utf8"))));

const page = Buffer.from(fillIn(readFileSync(join(pageSources, "index.html"), "utf8")));
write("index.html", page);

// The worker keeps the page and everything it loads; the icons only matter to an install,
// which the browser keeps itself. Its build name changes with any file, so a new build is a
// new worker.
const kept = ["./", ...["page.js", "korvana.js", "korvana.wasm", "manifest.webmanifest"]
  .map((name) => names.get(name))];
const build = createHash("sha256").update(page).update(kept.join()).digest("hex").slice(0, 12);
const worker = readFileSync(join(pageSources, "sw.js"), "utf8")
  .replace("@build@", build)
  .replace("@files@", JSON.stringify(kept));
write("sw.js", Buffer.from(worker));

console.log(`Web site in ${site}: build ${build}`);
