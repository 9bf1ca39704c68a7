// Measures what a frame costs in this machine's Chromium over a long co-operative battle: a
// player summons, merges and buys upgrades by touch while the frames are timed in the page (one
// 1/45 s step and the painting of its draw list each). Prints p50 and p99 overall and over the
// battle's last minute. Usage: node frame-time.mjs [game seconds, default 900]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveSite, chromiumPath, chromiumArgs } from './site.mjs';

const root = resolve(import.meta.dirname, '..', '..');
const seconds = Number(process.argv[2] ?? 900);
const server = await serveSite(process.env.QM_SITE ?? join(root, 'build-web', 'site'));
const profile = mkdtempSync(join(tmpdir(), 'qm-chromium-'));
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile, protocolTimeout: 600_000 });
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.evaluate(() => window.quellmark.ready);
  const probe = (path = '') => page.evaluate((p) => window.quellmark.probe(p), path);
  const advance = (n) => page.evaluate((k) => window.quellmark.advance(k), n);
  const press = (path) => page.evaluate((p) => {
    const seen = window.quellmark.probe(p);
    if (!seen.point) return false;
    Module._qm_pointer(0, seen.point[0], seen.point[1]);
    window.quellmark.advance(1);
    Module._qm_pointer(2, seen.point[0], seen.point[1]);
    window.quellmark.advance(1);
    return true;
  }, path);
  const waitFor = async (path) => { for (let i = 0; i < 200 && !(await probe(path)).point; i++) await advance(15); };

  await waitFor('g_GameStartButton');
  await press('g_GameStartButton');
  await waitFor('Button_TeamPlay');
  await press('Button_TeamPlay');
  await waitFor('_uiDeckInfo/0');
  await advance(45 * 3);

  const costs = [];
  let stage = '';
  for (let second = 0; second < seconds; second++) {
    // The player's move this second, then a second of timed frames.
    await page.evaluate(() => {
      const { units } = window.quellmark.probe('');
      for (let i = 0; i < units.length; i++) {
        const j = units.findIndex((v, k) => k > i && v.model === units[i].model);
        if (j >= 0 && !units[i].model.endsWith('_4')) {
          Module._qm_pointer(0, units[j].x, units[j].y); window.quellmark.advance(1);
          Module._qm_pointer(1, units[i].x, units[i].y); window.quellmark.advance(1);
          Module._qm_pointer(2, units[i].x, units[i].y); window.quellmark.advance(1);
          return;
        }
      }
      for (const path of ['_uiDeckInfo/0', 'GOLD_UPGRADE', 'FIRE/ELEMENTAL_UPGRADE', 'ICE/ELEMENTAL_UPGRADE']) {
        const seen = window.quellmark.probe(path);
        if (!seen.point) continue;
        Module._qm_pointer(0, seen.point[0], seen.point[1]); window.quellmark.advance(1);
        Module._qm_pointer(2, seen.point[0], seen.point[1]); window.quellmark.advance(1);
      }
    });
    costs.push(...await page.evaluate(() => window.quellmark.timeFrames(45)));
    if ((await probe('GotoLobby')).point) break;
    if (second % 60 === 0) stage = (await probe('')).scene;
  }
  const stageText = (await probe('lbl_StageText')).text ?? (await probe('lbl_StageCount')).text;
  const pct = (list, p) => { const s = [...list].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
  const last = costs.slice(-45 * 60);
  console.log(JSON.stringify({
    chromium: await browser.version(), frames: costs.length, game_seconds: +(costs.length / 45).toFixed(1),
    ended: (await probe('GotoLobby')).point !== undefined, scene: stage, stage: stageText,
    p50_ms: +pct(costs, 0.5).toFixed(2), p99_ms: +pct(costs, 0.99).toFixed(2),
    last_minute_p50_ms: +pct(last, 0.5).toFixed(2), last_minute_p99_ms: +pct(last, 0.99).toFixed(2),
  }));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
