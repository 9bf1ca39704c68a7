// The WebAssembly simulator under node fights the same battles as the desktop build: the same
// summaries (less the wall time) and byte-identical event traces, for both modes and a few seeds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const root = resolve(import.meta.dirname, '..', '..');
const nativeBin = process.env.QM_NATIVE_BIN ?? join(root, 'build', 'quellmark');
const webSim = process.env.QM_WEB_SIM ?? join(root, 'build-web', 'quellmark_sim.js');

const battles = [];
for (const mode of ['team', 'pvp'])
  for (const seed of [1, 2, 3]) battles.push({ mode, seed, policy: 'greedy', maxSeconds: 900 });
battles.push({ mode: 'team', seed: 7, policy: 'idle', maxSeconds: 900 });

function run(command, args, tracePath) {
  const out = execFileSync(command, [...args, '--trace', tracePath], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const summary = JSON.parse(out.trim().split('\n')[0]);
  delete summary.wall_seconds;
  return { summary, trace: readFileSync(tracePath, 'utf8') };
}

for (const b of battles) {
  test(`${b.mode} seed ${b.seed} ${b.policy}: the same battle in WebAssembly`, () => {
    const dir = mkdtempSync(join(tmpdir(), 'qm-parity-'));
    try {
      const args = ['sim', '--mode', b.mode, '--seed', String(b.seed), '--policy', b.policy,
        '--max-seconds', String(b.maxSeconds)];
      const native = run(nativeBin, args, join(dir, 'native.jsonl'));
      const web = run(process.execPath, [webSim, ...args], join(dir, 'web.jsonl'));
      assert.ok(native.trace.length > 0, 'the native battle wrote a trace');
      assert.deepEqual(web.summary, native.summary);
      // Compare line by line first, so a failure names the first event that differs.
      const nl = native.trace.split('\n');
      const wl = web.trace.split('\n');
      const first = nl.findIndex((line, i) => line !== wl[i]);
      assert.equal(first, -1, `first difference at event ${first + 1}:\n native ${nl[first]}\n web    ${wl[first]}`);
      assert.equal(web.trace, native.trace);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
