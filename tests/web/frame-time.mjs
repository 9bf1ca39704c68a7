// Measures what a frame costs in this machine's Chromium late in a long co-operative battle. A
// player summons, merges and buys upgrades by touch every second; the battle is run ahead in game
// time to its late stages, then the page plays on at its own pace, from the display's frame
// callback, while it times each frame (its due 1/45 s steps and the painting of the draw list).
// Prints p50 and p99 of the frames that ran a step. Usage: node frame-time.mjs [seconds run ahead] [seconds timed]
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

  await page.evaluate(() => { window.quellmark.frameMs.length = 0; });
  for (let second = 0; second < timed && !(await probe('GotoLobby')).point; second++) {
    await move(false);
    await new Promise((r) => setTimeout(r, 800));
  }
  // The frames that ran a step and so painted; the others (a display faster than 45 Hz) cost nothing.
  const frames = (await page.evaluate(() => window.quellmark.frameMs.slice())).filter(([, , ran]) => ran > 0);
  const pct = (list, p) => { const s = [...list].sort((a, b) => a - b); return +s[Math.min(s.length - 1, Math.floor(s.length * p))].toFixed(2); };
  const all = frames.map(([ms]) => ms);
  const steps = frames.map(([, ms]) => ms);
  console.log(JSON.stringify({
    chromium: await browser.version(), stage_at_start: stage, stage_at_end: (await probe('lbl_StageText')).text,
    battle_over: (await probe('GotoLobby')).point !== undefined, frames: frames.length,
    p50_ms: pct(all, 0.5), p99_ms: pct(all, 0.99), max_ms: pct(all, 1), steps_p50_ms: pct(steps, 0.5), steps_p99_ms: pct(steps, 0.99),
  }));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
