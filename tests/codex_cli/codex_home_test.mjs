// The special check against a Codex home written by the real Codex CLI.
//
//   node codex_home_test.mjs ENGINE
//
// The CLI (installed by install.sh) runs `codex exec` against the stand-in
// model server, in a home of its own in a temporary folder; then every
// ledger figure of `tessarine-engine special-check` must equal what the
// CLI's own files say: its threads table (read with the sqlite3 program),
// its session logs and its memories ledger. Exits 77 (skipped) only when npm
// could not install the CLI.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

import { startStandIn } from './stand_in_model.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const engine = process.argv[2];
const codexJs = path.join(here, 'node_modules/@openai/codex/bin/codex.js');
const MARKER = 'chronicle';

if (!fs.existsSync(codexJs)) {
  const why = fs.existsSync(path.join(here, 'install_failed.txt'))
    ? fs.readFileSync(path.join(here, 'install_failed.txt'), 'utf8')
    : 'install.sh has not run';
  console.log(`SKIPPED: npm could not install @openai/codex, so there is no real CLI to write a Codex home.\n${why}`);
  process.exit(77);
}
assert.ok(engine && fs.existsSync(engine), `usage: node codex_home_test.mjs ENGINE (got ${engine})`);

// ---------------------------------------------------------------------------
// A home of the test's own: HOME, CODEX_HOME, TMPDIR and the XDG folders all
// inside one temporary folder, and no variable of the caller's but PATH.

function makeHome(standIn) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tessarine-codex-cli-'));
  const home = {
    root,
    codex: path.join(root, 'codex'),
    work: path.join(root, 'work/project'),
    chronicleWork: path.join(root, `work/${MARKER}-notes`),
  };
  for (const dir of ['home', 'codex', 'tmp', 'data', 'config', 'cache', 'state', 'work/project', `work/${MARKER}-notes`]) {
    fs.mkdirSync(path.join(root, dir), { recursive: true });
  }
  // The provider's key comes from a variable of its own, set to a dummy:
  // nothing from the caller's environment reaches a model.
  fs.writeFileSync(
    path.join(home.codex, 'config.toml'),
    [
      'model = "stand-in"',
      'model_provider = "stand_in"',
      '',
      '[model_providers.stand_in]',
      'name = "Stand-in"',
      `base_url = "${standIn.url}"`,
      'wire_api = "responses"',
      'env_key = "STAND_IN_API_KEY"',
      '',
    ].join('\n'),
  );
  home.env = {
    PATH: process.env.PATH,
    HOME: path.join(root, 'home'),
    CODEX_HOME: home.codex,
    TMPDIR: path.join(root, 'tmp'),
    XDG_DATA_HOME: path.join(root, 'data'),
    XDG_CONFIG_HOME: path.join(root, 'config'),
    XDG_CACHE_HOME: path.join(root, 'cache'),
    XDG_STATE_HOME: path.join(root, 'state'),
    STAND_IN_API_KEY: 'dummy-key',
    LANG: 'C.UTF-8',
    TZ: 'UTC',
  };
  return home;
}

function run(command, args, options) {
  const done = spawnSync(command, args, { encoding: 'utf8', timeout: 120_000, input: '', ...options });
  assert.equal(done.status, 0, `${command} ${args.join(' ')} failed (${done.status ?? done.signal}):\n${done.stderr}`);
  return done.stdout;
}

// The CLI is waited for without blocking: the stand-in answers it from this
// process's event loop.
function runAsync(command, args, options) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], timeout: 120_000, ...options });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d) => (stdout += d));
    child.stderr.on('data', (d) => (stderr += d));
    child.on('error', reject);
    child.on('close', (status, signal) => {
      if (status === 0) resolve(stdout);
      else reject(new Error(`${command} ${args.join(' ')} failed (${status ?? signal}):\n${stderr}`));
    });
  });
}

// One `codex exec` turn in `cwd`; the thread's id.
async function codexExec(home, cwd, prompt, resumeId) {
  const args = [codexJs, 'exec', '--skip-git-repo-check', '--json'];
  if (resumeId) args.push('resume', resumeId);
  args.push(prompt);
  const out = await runAsync(process.execPath, args, { cwd, env: home.env });
  const started = out.split('\n').filter(Boolean).map((l) => JSON.parse(l)).find((e) => e.type === 'thread.started');
  assert.ok(started, `codex exec wrote no thread.started event:\n${out}`);
  return started.thread_id;
}

function specialCheck(home, ...args) {
  const out = run(engine, ['--json', '--lang', 'en', 'special-check', ...args], { env: home.env });
  return JSON.parse(out);
}

// Whole seconds: the ledger's and the window's unit. Waiting into the next
// second keeps the turns before a window start strictly before it.
const nowSeconds = () => Math.floor(Date.now() / 1000);
function nextSecond() {
  const target = (nowSeconds() + 1) * 1000 + 20;
  while (Date.now() < target) Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, target - Date.now());
  return nowSeconds();
}
const stamp = (seconds) => new Date(seconds * 1000).toISOString().replace('T', ' ').replace(/\.\d+Z$/, 'Z');

// ---------------------------------------------------------------------------
// What the CLI's own files say.

function newest(folder, stem) {
  const numbered = fs
    .readdirSync(folder)
    .map((name) => ({ name, m: name.match(new RegExp(`^${stem}_(\\d+)\\.sqlite$`)) }))
    .filter((e) => e.m)
    .sort((a, b) => Number(b.m[1]) - Number(a.m[1]));
  assert.ok(numbered.length > 0, `the CLI wrote no ${stem}_<N>.sqlite in ${folder}`);
  return path.join(folder, numbered[0].name);
}

function sql(db, query) {
  const out = run('sqlite3', ['-json', '-readonly', db, query], {});
  return out.trim() ? JSON.parse(out) : [];
}

function threads(home) {
  return sql(newest(home.codex, 'state'), 'SELECT id, created_at, updated_at, tokens_used, cwd FROM threads');
}

// Every token_count turn of every session log: [time in seconds, tokens].
function loggedTurns(home) {
  const turns = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(p);
      else if (/^rollout-.*\.jsonl$/.test(entry.name)) {
        for (const line of fs.readFileSync(p, 'utf8').split('\n').filter(Boolean)) {
          const o = JSON.parse(line);
          if (o.type !== 'event_msg' || o.payload?.type !== 'token_count' || !o.payload.info) continue;
          turns.push([Math.floor(Date.parse(o.timestamp) / 1000), o.payload.info.last_token_usage.total_tokens]);
        }
      }
    }
  };
  walk(path.join(home.codex, 'sessions'));
  return turns;
}

function summariesWritten(home, since, until) {
  const db = newest(home.codex, 'memories');
  return sql(db, `SELECT count(*) AS n FROM stage1_outputs WHERE generated_at BETWEEN ${since} AND ${until}`)[0].n;
}

const isMarked = (t) => t.cwd.includes(MARKER);
const count = (rows, keep) => rows.filter(keep).length;
const sum = (values) => values.reduce((a, b) => a + b, 0);
const known = (measure, what) => {
  assert.equal(measure.state, 'known', `${what} is unknown: ${measure.reason}`);
  return measure.value;
};

// The CLI writes the memories ledger but no summary in `exec` runs: rows of
// the CLI's own table shape are added beside its (none), one inside the
// window and one before it, so that counting by time is tested too.
function addSummaries(home, inside, before) {
  const db = newest(home.codex, 'memories');
  const row = (id, at) => `('${id}', ${at}, 'raw', 'summary', NULL, ${at}, NULL, NULL, 0, NULL)`;
  run('sqlite3', [db, `INSERT INTO stage1_outputs VALUES ${row('old-thread', before)}, ${row('new-thread', inside)}`], {});
}

// ---------------------------------------------------------------------------

let standIn;
test.before(async () => {
  standIn = await startStandIn();
});
test.after(async () => {
  await standIn.close();
});

test('--since: every ledger figure is what the CLI wrote', async () => {
  const home = makeHome(standIn);
  const early = await codexExec(home, home.work, 'first turn, before the window');
  const since = nextSecond();
  await codexExec(home, home.chronicleWork, 'a turn in the marked folder');
  await codexExec(home, home.work, 'the first thread, resumed', early);
  addSummaries(home, since, since - 3600);

  const report = specialCheck(home, '--since', stamp(since));
  const until = report.window.until_epoch;
  const tool = report.tools[0];
  const ledger = tool.ledger;
  const rows = threads(home);
  const turns = loggedTurns(home);
  const within = (t) => t >= since && t <= until;

  assert.equal(ledger.source, newest(home.codex, 'state'));
  assert.equal(known(ledger.sessions_total, 'sessions_total'), rows.length);
  assert.equal(known(ledger.tokens_total, 'tokens_total'), sum(rows.map((t) => t.tokens_used)));
  assert.equal(known(ledger.sessions_in_window, 'sessions_in_window'), count(rows, (t) => within(t.created_at)));
  assert.equal(known(ledger.sessions_touched_in_window, 'touched'), count(rows, (t) => within(t.updated_at)));
  assert.equal(
    known(ledger.tokens_in_window, 'tokens_in_window'),
    sum(turns.filter(([at]) => within(at)).map(([, n]) => n)),
  );
  assert.equal(known(ledger.attributed_rows_total, 'attributed_rows_total'), count(rows, isMarked));
  assert.equal(
    known(ledger.attributed_rows_in_window, 'attributed_rows_in_window'),
    count(rows, (t) => isMarked(t) && within(t.updated_at)),
  );
  assert.equal(known(tool.billed.summaries_in_window, 'summaries_in_window'), summariesWritten(home, since, until));
  assert.equal(tool.notes.length, 1, 'only the snapshot note: the window\'s tokens are known');

  // The files agree with what was done: two threads, one marked, three
  // turns at the stand-in's fixed price, two of them inside the window, and
  // one of the two summaries; the session logs' turns add up to the ledger.
  assert.deepEqual(
    [rows.length, count(rows, isMarked), turns.length, ledger.tokens_in_window.value, tool.billed.summaries_in_window.value],
    [2, 1, 3, 2 * standIn.tokensPerTurn, 1],
  );
  assert.equal(sum(turns.map(([, n]) => n)), ledger.tokens_total.value);
  assert.deepEqual(
    [ledger.sessions_in_window.value, ledger.sessions_touched_in_window.value, ledger.attributed_rows_in_window.value],
    [1, 2, 1],
  );
  fs.rmSync(home.root, { recursive: true, force: true });  // kept to look at when a check above failed
});

test('--baseline: the figures are the changes since --reset', async () => {
  const home = makeHome(standIn);
  const early = await codexExec(home, home.work, 'before the baseline');
  await codexExec(home, home.chronicleWork, 'marked, before the baseline');
  nextSecond();
  const saved = JSON.parse(run(engine, ['--json', 'special-check', '--reset'], { env: home.env })).baseline_saved_at;
  const before = new Map(threads(home).map((t) => [t.id, t.tokens_used]));
  nextSecond();
  await codexExec(home, home.work, 'resumed after the baseline', early);
  await codexExec(home, home.chronicleWork, 'a new marked thread after the baseline');
  addSummaries(home, saved + 1, saved - 10);

  const report = specialCheck(home, '--baseline');
  assert.equal(report.window.since_epoch, saved);
  const until = report.window.until_epoch;
  const ledger = report.tools[0].ledger;
  const rows = threads(home);
  const within = (t) => t >= saved && t <= until;

  assert.equal(known(ledger.sessions_total, 'sessions_total'), rows.length);
  assert.equal(known(ledger.tokens_total, 'tokens_total'), sum(rows.map((t) => t.tokens_used)));
  assert.equal(known(ledger.sessions_in_window, 'sessions_in_window'), count(rows, (t) => within(t.created_at)));
  assert.equal(known(ledger.sessions_touched_in_window, 'touched'), count(rows, (t) => within(t.updated_at)));
  assert.equal(
    known(ledger.tokens_in_window, 'tokens_in_window'),
    sum(rows.map((t) => t.tokens_used - (before.get(t.id) ?? 0))),
  );
  assert.equal(
    known(ledger.attributed_rows_in_window, 'attributed_rows_in_window'),
    count(rows, (t) => isMarked(t) && within(t.updated_at)),
  );
  assert.equal(known(ledger.attributed_rows_total, 'attributed_rows_total'), count(rows, isMarked));
  assert.equal(
    known(report.tools[0].billed.summaries_in_window, 'summaries_in_window'),
    summariesWritten(home, saved, until),
  );
  // Two turns after the baseline, one in a new thread; both the resumed
  // thread and the new one were touched; one summary since then.
  assert.deepEqual(
    [ledger.tokens_in_window.value, ledger.sessions_in_window.value, ledger.sessions_touched_in_window.value,
     report.tools[0].billed.summaries_in_window.value],
    [2 * standIn.tokensPerTurn, 1, 2, 1],
  );
  fs.rmSync(home.root, { recursive: true, force: true });
});

test('the CLI asked only the stand-in for answers', () => {
  assert.ok(standIn.requests.length > 0);
  assert.deepEqual([...new Set(standIn.requests)], ['POST /v1/responses']);
});
