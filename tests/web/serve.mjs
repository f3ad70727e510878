// A small static file server for the web site (build/web/site/): the tests serve it with it on
// this machine, and scripts/web-serve.sh serves it to phones on the LAN.
//
// It sends the brotli or gzip copy the build made beside a file when the browser takes that
// encoding. Files whose names carry their content's hash never change, so a browser may keep
// them for a year without asking again; the page and the service worker keep their names
// across builds, so the browser asks each time and gets "not modified" (by the ETag) when
// nothing changed.
//
//   node serve.mjs [folder] [host] [port]
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const kinds = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// The build's names: page.0123456789ab.js and the like.
export const kHashedName = /\.[0-9a-f]{12}\.[a-z]+$/;
const kForever = "public, max-age=31536000, immutable";
const kAskEachTime = "no-cache";

// Brotli first: it is the smaller. The quality factors of Accept-Encoding are not weighed;
// browsers send both without them.
function encodingsTaken(request) {
  const taken = (request.headers["accept-encoding"] || "").toLowerCase();
  return [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => taken.includes(name));
}

async function readIfFile(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? { body: await readFile(path), info } : null;
  } catch {
    return null;
  }
}

export function serve(folder, host = "127.0.0.1", port = 0) {
  const root = resolve(folder);
  // ETags by file and encoding, made once per version of the file on disk.
  const tags = new Map();
  function tagOf(path, found) {
    const key = `${path}:${found.info.mtimeMs}:${found.info.size}`;
    if (!tags.has(key)) {
      tags.set(key, `"${createHash("sha256").update(found.body).digest("hex").slice(0, 20)}"`);
    }
    return tags.get(key);
  }

  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://page").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(root + "/") && file !== root) {
      response.writeHead(403).end();
      return;
    }
    let found = null, encoding = null, sent = file;
    for (const [name, suffix] of encodingsTaken(request)) {
      found = await readIfFile(file + suffix);
      if (found) {
        encoding = name;
        sent = file + suffix;
        break;
      }
    }
    found = found || await readIfFile(file);
    if (!found) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const tag = tagOf(sent, found);
    const headers = {
      "Content-Type": kinds[extname(file)] || "application/octet-stream",
      "Cache-Control": kHashedName.test(file) ? kForever : kAskEachTime,
      "ETag": tag,
      "Vary": "Accept-Encoding",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = found.body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : found.body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder = ".", host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  const server = await serve(folder, host, Number(port));
  console.log(`Serving ${resolve(folder)} on ${host}:${server.address().port}`);
}
