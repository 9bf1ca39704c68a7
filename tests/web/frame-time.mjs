// Measures what a frame costs in this machine's Chromium late in a long co-operative battle. A
// player summons, merges and buys upgrades by touch every second; the battle is run ahead in game
// time to its late stages, then the page plays on at its own pace, from the display's frame
// callback, while it times each frame (its due 1/45 s steps and the painting of the draw list).
// Prints p50 and p99 of the frames that ran a step, and p99 of each part of them: the battle's steps,
// the record's and the running battle's writes (made inside the steps), building the draw list (and,
// inside it, measuring texts through the canvas), painting it, and the garbage collector's pauses
// (from the browser's trace). QM_CPU_SLOWDOWN=4 slows the CPU as a mid-range phone is.
// Usage: node frame-time.mjs [seconds run ahead] [seconds timed]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveSite, chromiumPath, chromiumArgs } from './site.mjs';

const root = resolve(import.meta.dirname, '..', '..');
const ahead = Number(process.argv[2] ?? 180);
const timed = Number(process.argv[3] ?? 60);
const server = await serveSite(process.env.QM_SITE ?? join(root, 'build-web', 'site-test'));
const profile = mkdtempSync(join(tmpdir(), 'qm-chromium-'));
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile, protocolTimeout: 600_000 });
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(`${server.url}?seed=${process.env.QM_PAGE_SEED ?? 3}`, { waitUntil: 'load' });
  await page.evaluate(() => window.quellmark.ready);
  const probe = (path = '') => page.evaluate((p) => window.quellmark.probe(p), path);
  const advance = (n) => page.evaluate((k) => window.quellmark.advance(k), n);
  // One move of the player, as the touches it takes: a merge if two units are twins, else a
  // summon and upgrades.
  const touchesOfMove = () => page.evaluate(() => {
    const { units } = window.quellmark.probe('');
    for (let i = 0; i < units.length; i++) {
      const j = units.findIndex((v, k) => k > i && v.model === units[i].model);
      if (j >= 0 && !units[i].model.endsWith('_4')) {
        return [[0, units[j].x, units[j].y], [1, units[i].x, units[i].y], [2, units[i].x, units[i].y]];
      }
    }
    const touches = [];
    for (const path of ['_uiDeckInfo/0', 'GOLD_UPGRADE', 'FIRE/ELEMENTAL_UPGRADE', 'ICE/ELEMENTAL_UPGRADE']) {
      const seen = window.quellmark.probe(path);
      if (seen.point) touches.push([0, ...seen.point], [2, ...seen.point]);
    }
    return touches;
  });
  // Running ahead, a frame passes between touches; played on, a few of the page's own frames do.
  const move = async (stepped) => {
    for (const [phase, x, y] of await touchesOfMove()) {
      await page.evaluate((t) => Module._qm_pointer(...t), [phase, x, y]);
      if (stepped) await advance(1); else await new Promise((r) => setTimeout(r, 50));
    }
  };
  const tap = (path) => page.evaluate((p) => {
    const point = window.quellmark.probe(p).point;
    Module._qm_pointer(0, ...point);
    window.quellmark.advance(1);
    Module._qm_pointer(2, ...point);
    window.quellmark.advance(1);
  }, path);
  const waitFor = async (path) => { for (let i = 0; i < 200 && !(await probe(path)).point; i++) await advance(15); };

  await waitFor('g_GameStartButton');
  await tap('g_GameStartButton');
  await waitFor('Button_TeamPlay');
  await tap('Button_TeamPlay');
  await waitFor('_uiDeckInfo/0');
  await advance(45 * 3);
  for (let second = 0; second < ahead && !(await probe('GotoLobby')).point; second++) {
    await move(true);
    await advance(45);
  }
  const stage = (await probe('lbl_StageText')).text;

  // Each part timed from outside the page: the module's entry points and the page's hooks that the
  // module calls are wrapped, one tally per display frame beside the page's own frame times.
  await page.evaluate(() => {
    const parts = [];
    window.frameParts = parts;
    let now = null;
    const timed = (owner, name, part) => {
      const inner = owner[name];
      if (typeof inner !== 'function') return;
      owner[name] = function (...args) {
        const began = performance.now();
        try { return inner.apply(this, args); } finally { if (now) now[part] += performance.now() - began; }
      };
    };
    for (const name of ['storeRows', 'keepReplay', 'keepRunning', 'runningStart', 'runningAppend']) timed(Module.page, name, 'writes');
    for (const name of ['textWidth', 'fontHeight', 'lineSkip']) timed(Module.page, name, 'measure');
    timed(Module, '_qm_frame', 'build');
    const runDue = Module._qm_run_due;
    Module._qm_run_due = (at) => {
      now = { steps: 0, writes: 0, build: 0, measure: 0 };
      parts.push(now);
      const began = performance.now();
      const ran = runDue(at);
      now.steps = performance.now() - began;
      return ran;
    };
    window.quellmark.frameMs.length = 0;
  });
  if (process.env.QM_CPU_SLOWDOWN) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: Number(process.env.QM_CPU_SLOWDOWN) });
  }
  await page.tracing.start({ categories: ['devtools.timeline', 'v8'] });
  for (let second = 0; second < timed && !(await probe('GotoLobby')).point; second++) {
    await move(false);
    await new Promise((r) => setTimeout(r, 800));
  }
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
  // The frames that ran a step and so painted; the others (a display faster than 45 Hz) cost nothing.
  const [frameMs, parts] = await page.evaluate(() => [window.quellmark.frameMs.slice(), window.frameParts.slice()]);
  const frames = frameMs.map((f, i) => [...f, parts[i]]).filter(([, , ran, part]) => ran > 0 && part);
  const pct = (list, p) => { const s = [...list].sort((a, b) => a - b); return s.length ? +s[Math.min(s.length - 1, Math.floor(s.length * p))].toFixed(2) : 0; };
  const all = frames.map(([ms]) => ms);
  const part = (of) => { const list = frames.map(of); return { p50: pct(list, 0.5), p99: pct(list, 0.99), max: pct(list, 1) }; };
  const gc = (trace.traceEvents ?? trace).filter((e) => (e.name === 'MinorGC' || e.name === 'MajorGC') && e.dur > 0).map((e) => e.dur / 1000);
  console.log(JSON.stringify({
    chromium: await browser.version(), cpu_slowdown: Number(process.env.QM_CPU_SLOWDOWN ?? 1), stage_at_start: stage,
    stage_at_end: (await probe('lbl_StageText')).text, battle_over: (await probe('GotoLobby')).point !== undefined, frames: frames.length,
    p50_ms: pct(all, 0.5), p99_ms: pct(all, 0.99), max_ms: pct(all, 1),
    steps_p50_ms: pct(frames.map(([, ms]) => ms), 0.5), steps_p99_ms: pct(frames.map(([, ms]) => ms), 0.99),
    frames_of_more_than_two_steps: frames.filter(([, , ran]) => ran > 2).length,
    battle_step_ms: part(([, , , p]) => p.steps - p.writes), writes_ms: part(([, , , p]) => p.writes),
    draw_list_ms: part(([, , , p]) => p.build - p.measure), text_measuring_ms: part(([, , , p]) => p.measure),
    paint_ms: part(([ms, , , p]) => ms - p.steps - p.build),
    gc_pauses: gc.length, gc_ms: { total: +gc.reduce((a, b) => a + b, 0).toFixed(2), p99: pct(gc, 0.99), max: pct(gc, 1) },
  }));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
