// The page's record at its edges: one tab plays at a time, and the record passes to another only
// once the first has stored everything; a write the browser refuses is said in the game and stops
// purchases until the record is stored again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveSite, chromiumPath, chromiumArgs } from './site.mjs';
import { driver, phonePage } from './phone.mjs';

const root = resolve(import.meta.dirname, '..', '..');
const site = process.env.QM_SITE ?? join(root, 'build-web', 'site-test');

async function withBrowser(use) {
  const profile = mkdtempSync(join(tmpdir(), 'qm-tabs-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
  try {
    return await use(browser);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const started = (page) => page.evaluate(() => Promise.race([window.quellmark.ready.then(() => true),
  new Promise((r) => setTimeout(() => r(false), 300))]));
const elsewhereShown = (page) => page.$eval('#elsewhere', (e) => !e.hidden);

// From the title to the lobby, then a new nickname typed and confirmed: a write of the record.
async function rename(page, name) {
  const { advance, tap, until } = driver(page);
  await tap('g_NickInputButton');
  await advance(3);
  await page.waitForSelector('#field', { visible: true });
  await page.$eval('#field', (f) => { f.value = ''; });
  await page.type('#field', name);
  await tap('Window_NickName/Button_Confirm');
  await advance(3);
  await until({ name: `the name ${name}`, path: 'Label_NickName' }, (s) => s.text === name);
}

const TABS = [
  { name: 'with Web Locks', noLocks: false },
  { name: 'over a broadcast channel, where a page has no locks (plain HTTP)', noLocks: true },
];
for (const { name, noLocks } of TABS) {
  test(`two tabs: the second offers to play here and gets everything the first stored (${name})`, { timeout: 180_000 }, async () => {
    const server = await serveSite(site);
    try {
      await withBrowser(async (browser) => {
        const problems = [];
        const open = async () => {
          const page = await phonePage(browser, problems);
          if (noLocks) await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'locks', { value: undefined }));
          await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
          return page;
        };
        const first = await open();
        await first.evaluate(() => window.quellmark.ready);
        await first.evaluate(() => window.quellmark.hold());
        const one = driver(first);
        await one.until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
        await one.tap('g_GameStartButton');
        await one.until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);

        // A second tab does not start a game of its own on the same record.
        const second = await open();
        await second.waitForSelector('#elsewhere', { visible: true });
        assert.equal(await started(second), false, 'the second tab waits');
        assert.match(await second.$eval('#elsewhere', (e) => e.textContent), /another tab/);

        // A write still being stored in the first when the second asks for the game (each tab is
        // brought to the front to be played, as a person switches tabs).
        await first.bringToFront();
        await rename(first, 'Handed');
        await second.bringToFront();
        await second.click('#playHere');
        await second.evaluate(() => window.quellmark.ready);
        await first.waitForSelector('#elsewhere', { visible: true });
        const record = (page) => page.evaluate(() => JSON.parse(window.quellmark.exportRecord()).keys);
        assert.equal((await record(second)).PLAYER_NICKNAME, 'Handed', 'the second tab has what the first stored');

        // The first tab plays no more; its own Play here takes the game back, as it was stored.
        const frames = await first.evaluate(() => window.quellmark.frameMs.length);
        await new Promise((r) => setTimeout(r, 300));
        assert.equal(await first.evaluate(() => window.quellmark.frameMs.length), frames, 'the first tab stopped');
        await second.evaluate(() => window.quellmark.hold());
        const two = driver(second);
        await two.until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
        await two.tap('g_GameStartButton');
        await two.until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
        // The music switch: a write of the record in the second tab.
        const music = (await record(second)).BGM_CHK;
        await two.tap('TabButton_05');
        await two.tap('BGM');
        await two.advance(3);
        const switched = (await record(second)).BGM_CHK;
        assert.notEqual(switched, music);
        await first.bringToFront();
        const back = first.waitForNavigation({ waitUntil: 'load' });
        await first.click('#playHere');
        await back;
        await first.evaluate(() => window.quellmark.ready);
        await second.waitForSelector('#elsewhere', { visible: true });
        assert.equal((await record(first)).BGM_CHK, switched, 'the first tab has what the second stored');
        assert.equal((await record(first)).PLAYER_NICKNAME, 'Handed');
        assert.deepEqual(problems, []);
      });
    } finally {
      server.close();
    }
  });
}

// The test's own failing store: every write of the record's rows is aborted while it is on.
function failingStore() {
  window.failWrites = false;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (window.failWrites && this.name === 'rows') this.transaction.abort();
    return request;
  };
}

test('a write the browser refuses: the game says nothing is saved and sells nothing until it is stored', { timeout: 180_000 }, async () => {
  const server = await serveSite(site);
  try {
    await withBrowser(async (browser) => {
      const problems = [];
      const page = await phonePage(browser, problems);
      await page.evaluateOnNewDocument(failingStore);
      await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
      await page.evaluate(() => window.quellmark.ready);
      await page.evaluate(() => window.quellmark.hold());
      const { advance, tap, until, probe } = driver(page);
      await until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
      await tap('g_GameStartButton');
      await until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
      await advance(10);
      assert.equal((await probe('g_NotSaving')).matches, 0, 'saving: no notice');

      await page.evaluate(() => { window.failWrites = true; });
      await rename(page, 'Unsaved');
      await page.waitForFunction(() => window.quellmark.storagePending() === 0);
      await advance(3);
      assert.equal((await probe('g_NotSaving/Label_Msg')).text, 'Progress is not being saved');

      await tap('TabButton_01');
      await advance(10);
      await tap('SHOP_BUY_PENTA');
      await advance(2);
      assert.equal((await probe('GlobalToast/Toast/Label_Msg')).text, 'No purchases while progress is not being saved');

      // The store works again: the rows not stored are tried again, and then the notice goes.
      await page.evaluate(() => { window.failWrites = false; });
      await page.waitForFunction(() => window.quellmark.storagePending() === 0);
      let gone = false;
      for (let i = 0; i < 50 && !gone; i++) {
        await new Promise((r) => setTimeout(r, 200));
        await advance(2);
        gone = (await probe('g_NotSaving')).matches === 0;
      }
      assert.ok(gone, 'the notice goes once everything is stored');
      await page.reload({ waitUntil: 'load' });
      await page.evaluate(() => window.quellmark.ready);
      assert.equal(JSON.parse(await page.evaluate(() => window.quellmark.exportRecord())).keys.PLAYER_NICKNAME, 'Unsaved',
        'the name written while nothing was saved was stored once the store worked');
      assert.deepEqual(problems, []);
    });
  } finally {
    server.close();
  }
});
