// The browser build's replay tool under Node (build/web/node/korvana_replay.js): plays a
// replay back on the shipped scene, or lets the bot play and records it.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const kWebBuild = resolve(dirname(fileURLToPath(import.meta.url)), "../../build/web");

export async function loadReplayTool() {
  const dir = join(kWebBuild, "node");
  const factory = createRequire(import.meta.url)(join(dir, "korvana_replay.js"));
  // Node's fetch takes no file paths: the module gets its code handed to it.
  const tool = await factory({ wasmBinary: readFileSync(join(dir, "korvana_replay.wasm")) });
  return {
    verify: (replay) => JSON.parse(tool.ccall("korvana_verify", "string", ["string"], [replay])),
    botRecord: (seed, runs) => tool.ccall("korvana_bot_record", "string", ["number", "number"], [seed, runs]),
  };
}
