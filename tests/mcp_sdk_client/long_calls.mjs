// Drives tessarine-mcp through the official MCP TypeScript SDK over a home
// folder of its own, for what long calls and long answers do to a client:
//
// - a deep disk_report asked with `onprogress` delivers rising progress
//   notifications before its answer (the SDK would report any that came
//   after it, or with a token it does not know, as an error);
// - a large_files answer that would pass 8 MiB comes back cut, with a second
//   text block saying how many rows were left out. Uncut it would be about
//   11 MB, and the SDK drops the connection on a line of 10 MiB or more, after
//   which every call fails with "Not connected";
// - the session then still answers.
//
// Usage: node long_calls.mjs <path to tessarine-mcp>
// Exits 0 when every check held, 1 with the reason otherwise.

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { killOwnChild } from "./own_child.mjs";

const HANG_GUARD_MS = 150_000;
const ANSWER_LINE_LIMIT = 8 * 1024 * 1024;
const FILES = 3000;
const MIB = 1024 * 1024;

let transport = null;
let step = "starting";
let root = null;

function cleanUp() {
  if (root) fs.rmSync(root, { recursive: true, force: true });
}

function fail(reason) {
  console.error(`mcp_sdk_long_calls: FAIL (${step}): ${reason}`);
  killOwnChild(transport?.pid, "SIGKILL");
  cleanUp();
  process.exit(1);
}

function check(condition, reason) {
  if (!condition) fail(reason);
}

const show = (value) => JSON.stringify(value);

// FILES sparse files of 1 MiB (the index's floor; they take no disk) at the
// bottom of a chain of long folder names, so each large_files row is about
// 3.7 KB and all of them together pass the limit.
function makeHome() {
  root = fs.mkdtempSync(path.join(os.tmpdir(), "tessarine-sdk-"));
  const home = path.join(root, "home");
  const deep = path.join(home, ...Array.from({ length: 14 }, (_, i) => `${i}`.padEnd(250, "x")));
  fs.mkdirSync(deep, { recursive: true });
  for (let i = 0; i < FILES; ++i) {
    const fd = fs.openSync(path.join(deep, `f${i}.bin`), "w");
    fs.ftruncateSync(fd, MIB);
    fs.closeSync(fd);
  }
  return home;
}

const serverPath = process.argv[2];
if (!serverPath) {
  console.error("usage: node long_calls.mjs <path to tessarine-mcp>");
  process.exit(2);
}

const guard = setTimeout(() => fail(`not done within ${HANG_GUARD_MS / 1000} s`), HANG_GUARD_MS);

step = "making the home folder";
const home = makeHome();
transport = new StdioClientTransport({
  command: serverPath,
  args: [],
  env: {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: path.join(root, "data"),
    XDG_CONFIG_HOME: path.join(root, "config"),
    XDG_CACHE_HOME: path.join(root, "cache"),
    TESSARINE_LANG: "en",
  },
  stderr: "inherit",
});

// Every line the server writes is checked against the limit. The fixture's
// texts are ASCII, so the SDK's own writing of a message is byte for byte
// what crossed the wire.
let longest = 0;
transport.onmessage = (message) => {
  longest = Math.max(longest, Buffer.byteLength(JSON.stringify(message)) + 1);
};

const client = new Client({ name: "tessarine-sdk-long-calls", version: "0.0.0" });
client.onerror = (error) => fail(`client error: ${error?.message ?? error}`);

try {
  step = "initialize";
  await client.connect(transport);

  step = "deep disk_report with progress";
  const notes = [];
  let answered = false;
  const report = await client.callTool({ name: "disk_report", arguments: { deep: true } }, undefined, {
    onprogress: (note) => {
      check(!answered, `progress after the answer: ${show(note)}`);
      notes.push(note);
    },
    resetTimeoutOnProgress: true,
  });
  answered = true;
  check(!report.isError, `the report failed: ${show(report.content)}`);
  check(JSON.parse(report.content[0].text).ai_junk, "not the deep report");
  check(notes.length >= 5, `only ${notes.length} progress notifications: ${show(notes)}`);
  for (let i = 0; i < notes.length; ++i) {
    const note = notes[i];
    check(note.total === 100, `total ${show(note.total)}, expected 100`);
    check(typeof note.message === "string" && note.message.length > 0, `no message: ${show(note)}`);
    check(i === 0 || note.progress > notes[i - 1].progress, `progress fell: ${show(notes)}`);
  }
  check(notes.at(-1).progress === 100, `the last progress is ${notes.at(-1).progress}, not 100`);

  step = "large_files over the limit";
  const big = await client.callTool({ name: "large_files", arguments: { min_bytes: 0, limit: 0 } });
  check(!big.isError, `large_files failed: ${show(big.content)}`);
  check(big.content.length === 2, `${big.content.length} content blocks, expected the rows and a note`);
  const rows = JSON.parse(big.content[0].text);
  check(Array.isArray(rows) && rows.length > 1000 && rows.length < FILES, `${rows.length} rows`);
  check(
    rows.every((row) => row.bytes === MIB && row.path.startsWith(home)),
    "rows that are not the fixture's files",
  );
  const note = big.content[1];
  const expected = `${FILES - rows.length} of ${FILES} files were left out to keep this answer under 8 MiB`;
  check(note.type === "text" && note.text.startsWith(expected), `note ${show(note)}, expected "${expected}…"`);
  check(longest < ANSWER_LINE_LIMIT, `a line of ${longest} bytes`);
  check(longest > ANSWER_LINE_LIMIT - 64 * 1024, `cut more than needed: the longest line is ${longest} bytes`);

  step = "the session after the cut answer";
  const pong = await client.ping();
  check(pong && Object.keys(pong).length === 0, `ping answered ${show(pong)}`);
  const few = await client.callTool({ name: "large_files", arguments: { min_bytes: 0, limit: 3 } });
  check(few.content.length === 1, `content ${show(few.content)}`);
  check(JSON.parse(few.content[0].text).length === 3, `not three rows: ${few.content[0].text}`);

  step = "close";
  client.onerror = undefined;
  await client.close();
} catch (error) {
  fail(error?.stack ?? String(error));
}

clearTimeout(guard);
cleanUp();
console.log("mcp_sdk_long_calls: OK");
process.exit(0);
