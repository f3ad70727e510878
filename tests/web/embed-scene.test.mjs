// The scene the page compiles in reads as the scene file reads, with less to download: what
// looks like a comment or a space inside a text stays, and the build id is the file's own.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { it } from "node:test";
import { buildId, compacted } from "../../tools/web/embed_scene.mjs";

it("drops only comments and the spaces between values", () => {
  const cases = [
    ['{ "a": 1,\n  "b": [2, 3.50] }', '{"a":1,"b":[2,3.50]}'],
    ['// the tuning\n{"speed": 4} // per second', '{"speed":4}'],
    ['{"a": /* old: 3 */ 2}', '{"a":2}'],
    ['{"note": "a // b /* c */ d"}', '{"note":"a // b /* c */ d"}'],
    ['{"quote": "say \\"hi // there\\" ", "x": 1}', '{"quote":"say \\"hi // there\\" ","x":1}'],
    ['{"slash": "\\\\", "y": 2}', '{"slash":"\\\\","y":2}'],
  ];
  for (const [text, expected] of cases) assert.equal(compacted(text), expected, text);
});

it("keeps the shipped scene's values and names the file's build", () => {
  const file = new URL("../../scene/korvana.json", import.meta.url);
  const bytes = readFileSync(file);
  const withoutComments = bytes.toString("utf8").replace(/^\s*\/\/.*$/gm, "");
  assert.deepEqual(JSON.parse(compacted(bytes.toString("utf8"))), JSON.parse(withoutComments));
  // SceneBuildId's FNV-1a, as the desktop build works it out for a text it knows.
  assert.equal(buildId(Buffer.from("a")), "af63dc4c8601ec8c");
});
