// Drives tessarine-mcp through the official MCP TypeScript SDK, the way an AI
// client does: it spawns the server, keeps its standard input open and waits
// for each answer before sending the next request. A server that buffers its
// output instead of flushing each line therefore hangs here, which the guard
// below turns into a failure.
//
// Usage: node client.mjs <path to tessarine-mcp>
// Exits 0 when every check held, 1 with the reason otherwise.

import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import { LATEST_PROTOCOL_VERSION } from "@modelcontextprotocol/sdk/types.js";
import { killOwnChild } from "./own_child.mjs";

const HANG_GUARD_MS = 20_000;
const SERVER_PROTOCOL_VERSION = "2024-11-05";
const EXPECTED_TOOLS = [
  "disk_report",
  "large_files",
  "forgotten_files",
  "ai_junk",
  "folder_hoards",
  "scan_folder",
  "clean_paths",
];

let transport = null;
let step = "starting";

function fail(reason) {
  console.error(`mcp_sdk_client: FAIL (${step}): ${reason}`);
  killOwnChild(transport?.pid, "SIGKILL");
  process.exit(1);
}

function check(condition, reason) {
  if (!condition) fail(reason);
}

const show = (value) => JSON.stringify(value);

const serverPath = process.argv[2];
if (!serverPath) {
  console.error("usage: node client.mjs <path to tessarine-mcp>");
  process.exit(2);
}

const guard = setTimeout(
  () => fail(`no answer within ${HANG_GUARD_MS / 1000} s; is each answer flushed as it is written?`),
  HANG_GUARD_MS,
);

// The server's environment is this one, so HOME and the XDG folders stay the
// test's own; the SDK would otherwise pass only a short list of variables.
transport = new StdioClientTransport({
  command: serverPath,
  args: [],
  env: { ...process.env },
  stderr: "inherit",
});

// Keep a copy of what crosses the wire, to check the version handshake that
// the Client itself does not expose.
const sent = [];
const received = [];
const send = transport.send.bind(transport);
transport.send = (message, options) => {
  sent.push(message);
  return send(message, options);
};
// The SDK chains a handler set before connect() ahead of its own.
transport.onmessage = (message) => received.push(message);

const client = new Client({ name: "tessarine-sdk-test", version: "0.0.0" });
client.onerror = (error) => fail(`client error: ${error?.message ?? error}`);

try {
  step = "initialize";
  await client.connect(transport);

  const request = sent.find((m) => m.method === "initialize");
  check(request, "the client sent no initialize request");
  check(
    request.params?.protocolVersion === LATEST_PROTOCOL_VERSION,
    `client asked for ${show(request.params?.protocolVersion)}, expected the SDK's newest`,
  );
  const reply = received.find((m) => m.id === request.id);
  check(reply?.result, `no initialize result; got ${show(reply)}`);
  check(
    reply.result.protocolVersion === SERVER_PROTOCOL_VERSION,
    `server answered protocolVersion ${show(reply.result.protocolVersion)}, expected ${show(SERVER_PROTOCOL_VERSION)}`,
  );

  const version = client.getServerVersion();
  check(
    version?.name === "tessarine" && version?.version === "0.1.0",
    `server info ${show(version)}, expected {"name":"tessarine","version":"0.1.0"}`,
  );
  const instructions = client.getInstructions();
  check(
    typeof instructions === "string" && instructions.trim().length > 0,
    `server instructions missing: ${show(instructions)}`,
  );
  check(client.getServerCapabilities()?.tools, "server does not announce the tools capability");

  step = "tools/list";
  const { tools } = await client.listTools();
  const names = tools.map((t) => t.name);
  check(
    show(names) === show(EXPECTED_TOOLS),
    `tool names ${show(names)}, expected ${show(EXPECTED_TOOLS)}`,
  );
  const scanFolder = tools.find((t) => t.name === "scan_folder");
  check(
    Array.isArray(scanFolder.inputSchema?.required) &&
      scanFolder.inputSchema.required.includes("path"),
    `scan_folder inputSchema does not require "path": ${show(scanFolder.inputSchema)}`,
  );

  step = "tools/call scan_folder";
  const result = await client.callTool({ name: "scan_folder", arguments: {} });
  check(result.isError === true, `isError is ${show(result.isError)}, expected true`);
  check(
    show(result.content) === show([{ type: "text", text: "error: path required" }]),
    `content ${show(result.content)}, expected one text item "error: path required"`,
  );

  step = "ping";
  const pong = await client.ping();
  check(
    pong && typeof pong === "object" && Object.keys(pong).length === 0,
    `ping answered ${show(pong)}, expected {}`,
  );

  step = "close";
  client.onerror = undefined;
  await client.close();
} catch (error) {
  fail(error?.stack ?? String(error));
}

clearTimeout(guard);
console.log("mcp_sdk_client: OK");
process.exit(0);
