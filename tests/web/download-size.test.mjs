// The whole download of the web build stays within its budget, gzip-compressed.
import assert from "node:assert/strict";
import { it } from "node:test";
import { kBuild } from "./browser.mjs";
import { kBudgetBytes, measure, table } from "./download-size.mjs";

it("downloads at most 300 KB gzip-compressed", () => {
  const sizes = measure(kBuild);
  assert.ok(sizes.total.gzip <= kBudgetBytes, table(sizes));
});
