// A small static file server for the web build: the tests serve build/web/ with it on this
// machine, and scripts/web-serve.sh serves it to phones on the LAN.
//
//   node serve.mjs [folder] [host] [port]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const kinds = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// Resolves once listening; `server.address().port` tells the port when 0 was asked for.
export function serve(folder, host = "127.0.0.1", port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://page").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": kinds[extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        // A phone that reloads after a rebuild gets the new game, not a cached one.
        "Cache-Control": "no-cache",
      });
      response.end(body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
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
