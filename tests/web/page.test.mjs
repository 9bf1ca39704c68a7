// The page in a real browser: Debian's Chromium, headless, with a phone's screen and touch. It goes
// from the title to the lobby (sound starts with the first touch; a name is typed; the music switch
// silences the tune), starts a co-operative battle, answers the browser's back action, summons and
// merges by touch, answers the keyboard's keys, reaches the result screen, exports the battle's replay
// (which the desktop plays to the same end), reloads and finds the progress kept, and opens again
// offline from its service worker's copy. A record moves from the desktop into the page and back, and survives a
// killed browser. Any load failure, console error or uncaught exception fails it. The game steps
// only when the test says, so the seed gives the same run. Screenshots go to build-web/page-shots/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveSite, chromiumPath, chromiumArgs } from './site.mjs';
import { driver, phonePage } from './phone.mjs';

const root = resolve(import.meta.dirname, '..', '..');
const site = process.env.QM_SITE ?? join(root, 'build-web', 'site-test');
const shots = process.env.QM_PAGE_SHOTS ?? join(root, 'build-web', 'page-shots');
const nativeBin = process.env.QM_NATIVE_BIN ?? join(root, 'build', 'quellmark');

// "Export replay" lists the kept battles, newest first: the export link of the one `fromNewest` back
// downloads its file into `downloads`, whose path this returns.
async function exportReplay(page, downloads, fromNewest) {
  await page.click('#exportReplay');
  await page.waitForSelector('#replayList a[download]');
  const links = await page.$$('#replayList a[download]');
  const name = await links[fromNewest].evaluate((a) => a.download);
  await links[fromNewest].click();
  const file = join(downloads, name);
  for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  await page.click('#exportReplay');  // and the list closes again
  return file;
}

// The page's question at start about a battle left running, answered by its button's id.
async function answerResume(page, id) {
  await page.waitForSelector(`#${id}`, { visible: true });
  await page.click(`#${id}`);
}

// Every event of a replay file as the desktop plays it headless.
function nativeTrace(file) {
  const traceFile = `${file}.trace.jsonl`;
  execFileSync(nativeBin, ['replay', file, '--trace', traceFile]);
  return readFileSync(traceFile, 'utf8').split('\n').filter((line) => line).map((line) => JSON.parse(line));
}

test('a phone plays a co-operative battle by touch and keeps its progress', { timeout: 240_000 }, async () => {
  mkdirSync(shots, { recursive: true });
  const server = await serveSite(site);
  const profile = mkdtempSync(join(tmpdir(), 'qm-chromium-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
  const problems = [];
  try {
    const page = await phonePage(browser, problems);
    page.on('requestfailed', (r) => problems.push(`failed to load ${r.url()}: ${r.failure()?.errorText}`));
    page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`); });
    const noProblems = (where) => assert.deepEqual(problems, [], `problems ${where}`);

    const { probe, advance, onScreen, tap, until } = driver(page);
    // The palette's colours that the desktop's picture tests count too (app/draw/ArtPalette.h).
    const FLOOR = [92, 104, 84];
    const ENEMY = [170, 60, 150];
    const screenshot = async (name) => {
      writeFileSync(join(shots, `${name}.png`), await page.screenshot());
      return page.evaluate((floor, enemy) => {
        // What the phone shows: the game's screen letterboxed in the bars, and a picture in it.
        const canvas = document.getElementById('screen');
        const g = canvas.getContext('2d');
        const data = g.getImageData(0, 0, canvas.width, canvas.height).data;
        const l = window.quellmark.layout;
        const colours = new Set();
        const is = (i, [r, gr, b]) => data[i] === r && data[i + 1] === gr && data[i + 2] === b;
        let bar = 0, barPixels = 0, floorPixels = 0, enemyPixels = 0, light = 0;
        for (let y = 0; y < canvas.height; y += 2) {
          for (let x = 0; x < canvas.width; x += 2) {
            const i = (y * canvas.width + x) * 4;
            // The screen's edge pixels blend with the bars; they count for neither.
            const depth = Math.min(x - l.left, l.left + 720 * l.scale - x, y - l.top, l.top + 1280 * l.scale - y);
            if (depth > 2) {
              colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
              floorPixels += is(i, floor) ? 1 : 0;
              enemyPixels += is(i, enemy) ? 1 : 0;
              light += data[i] > 230 && data[i + 1] > 230 && data[i + 2] > 230 ? 1 : 0;
            } else if (depth < -2) {
              barPixels++;
              bar += is(i, [12, 12, 16]) ? 1 : 0;
            }
          }
        }
        return { colours: colours.size, barShare: barPixels ? bar / barPixels : 1, floorPixels, enemyPixels, light };
      }, FLOOR, ENEMY);
    };
    const checkPicture = (name, picture) => {
      assert.ok(picture.colours >= 24, `${name}: a picture, not a blank screen (${picture.colours} colours)`);
      assert.ok(picture.barShare < 0.01, `${name}: the game's background reaches every edge (${picture.barShare} bars)`);
      assert.ok(picture.light > 200, `${name}: shows texts (${picture.light} light pixels)`);
      return picture;
    };

    await page.goto(`${server.url}?seed=${process.env.QM_PAGE_SEED ?? 7}`, { waitUntil: 'load' });
    await page.evaluate(() => window.quellmark.ready);
    await page.evaluate(() => window.quellmark.hold());
    noProblems('on load');

    // Title: the start button shows once sign-in has answered.
    await until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
    checkPicture('title', await screenshot('title'));
    assert.equal((await page.evaluate(() => window.quellmark.sound())).state, 'locked', 'no sound before a touch');
    await tap('g_GameStartButton');
    await page.waitForFunction(() => window.quellmark.sound().state === 'running');
    const tune = await page.evaluate(() => window.quellmark.sound().clips);
    assert.ok(tune.length > 0, 'the first touch starts the sound: the tune that was asked for plays');
    await until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
    await advance(90);
    checkPicture('lobby', await screenshot('lobby'));

    // A name is typed in the page's own input box, which shows with the game's text field.
    await tap('g_NickInputButton');
    await advance(3);
    await page.waitForSelector('#field', { visible: true });
    await page.type('#field', '린Rin');
    await advance(1);
    checkPicture('name', await screenshot('name'));
    await tap('Window_NickName/Button_Confirm');
    await advance(3);
    assert.equal((await probe('Label_NickName')).text, '린Rin', 'the typed name is the player\'s name');
    await page.waitForSelector('#field', { hidden: true });

    // The options' music switch silences the tune and brings it back.
    const tuneVolume = async () => Object.entries((await page.evaluate(() => window.quellmark.sound())).volumes)
      .filter(([clip]) => clip.startsWith('bgm')).reduce((most, [, volume]) => Math.max(most, volume), 0);
    assert.ok(await tuneVolume() > 0, 'the lobby plays its tune');
    await tap('TabButton_05');
    await tap('BGM');
    await advance(3);
    assert.equal(await tuneVolume(), 0, 'music off: nothing is heard');
    await tap('BGM');
    await advance(3);
    assert.ok(await tuneVolume() > 0, 'music on: the tune is heard again');
    await tap('TabButton_03');
    await advance(10);

    // A co-operative battle: summon by touch until two units are twins, then drag one onto the other.
    await tap('Button_TeamPlay');
    await until({ name: 'the battle', path: '_uiDeckInfo/0' }, (s) => s.scene === 'Game_Team' && s.point);
    await advance(45 * 3);  // the opening blocks touches

    // The browser's back action is the device's back key: it opens the battle's exit popup, and
    // again closes it; the lobby's quit popup stays in the lobby.
    for (const shown of [1, 0]) {
      await page.evaluate(() => history.back());
      await page.waitForFunction(() => window.quellmark.backs > 0);
      await page.evaluate(() => { window.quellmark.backs = 0; });
      await advance(3);
      assert.equal((await probe('g_GameExitPopup')).matches, shown, `back ${shown ? 'opens' : 'closes'} the exit popup`);
    }
    assert.equal((await probe('Popup_Quit')).matches, 0, 'no quit popup of the lobby in the battle');

    // A keyboard has the window's keys: S steps the speed, Space pauses and resumes.
    await page.keyboard.press('s');
    await advance(1);
    assert.equal((await probe('btn_Speed/Label')).text, 'x2', 'S steps the speed');
    for (const shown of [1, 0]) {
      await page.keyboard.press('Space');
      await advance(1);
      assert.equal((await probe('g_PausePanel/btn_Resume')).matches, shown, `Space ${shown ? 'pauses' : 'resumes'}`);
    }
    let merged = false;
    let heardSummon = false;
    for (let round = 0; round < 120 && !merged; round++) {
      await tap('_uiDeckInfo/0');
      const clips = await page.evaluate(() => window.quellmark.sound().clips);
      heardSummon ||= clips.includes('MakeDeck');
      const { units } = await probe();
      const twins = units.map((u, i) => [u, units.findIndex((v, j) => j > i && v.model === u.model)])
        .find(([u, j]) => j >= 0 && !u.model.endsWith('_4'));
      if (twins) {
        const [a, j] = twins;
        const b = units[j];
        const before = units.length;
        const [fx, fy] = await onScreen([b.x, b.y]);
        const [tx, ty] = await onScreen([a.x, a.y]);
        await page.touchscreen.touchStart(fx, fy);
        await advance(1);
        for (let k = 1; k <= 4; k++) {
          await page.touchscreen.touchMove(fx + ((tx - fx) * k) / 4, fy + ((ty - fy) * k) / 4);
          await advance(1);
        }
        await page.touchscreen.touchEnd();
        await advance(20);
        const after = await probe();

        const grade = Number(a.model.slice(-1)) + 1;
        merged = after.units.length === before - 1 && after.units.some((u) => u.model.endsWith(`_${grade}`));
        assert.ok(merged, `dragging ${b.model} onto its twin merges them`);
      }
      await advance(45);
    }
    if (!merged) await screenshot('no-merge');
    assert.ok(merged, `two twins met on the board: ${JSON.stringify((await probe('lbl_myGold')))}`);
    assert.ok(heardSummon, 'a summon sounds');
    // Between stages the lane is empty: the picture is taken once the next enemies walk it.
    let battle = await screenshot('battle');
    for (let i = 0; i < 40 && battle.enemyPixels <= 100; i++) {
      await advance(30);
      battle = await screenshot('battle');
    }
    checkPicture('battle', battle);
    assert.ok(battle.floorPixels > 500, `battle: board cells (${battle.floorPixels})`);
    assert.ok(battle.enemyPixels > 100, `battle: enemies (${battle.enemyPixels})`);
    noProblems('in the battle');

    // The battle ends when an enemy gets through; the result screen leads back to the lobby.
    await until({ name: 'the result screen', path: 'GotoLobby' }, (s) => s.point, 45 * 60 * 20);
    await advance(45 * 2);
    const result = checkPicture('result', await screenshot('result'));
    assert.ok(result.floorPixels < battle.floorPixels / 4, 'result: the window dims the board behind it');
    const ending = (await probe('lbl_Ending')).text;
    const summons = (await probe('lbl_LuckSummons')).text;
    await tap('GotoLobby');
    await until({ name: 'the lobby again', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
    await page.waitForFunction(() => window.quellmark.storagePending() === 0);

    // The battle is kept as a replay beside the record; exported, the desktop plays it headless to
    // the same end: the same enemy through at the same stage, after as many summons.
    assert.equal(await page.evaluate(async () => (await window.quellmark.replays()).length), 1, 'one battle kept');
    const downloads = mkdtempSync(join(tmpdir(), 'qm-replay-'));
    try {
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      const file = await exportReplay(page, downloads, 0);
      assert.equal(file, join(downloads, 'quellmark-replay-000001.json'));
      const events = nativeTrace(file);
      const leak = events.find((e) => e.ev === 'leak');
      assert.ok(leak && events.some((e) => e.ev === 'result'), 'the replay plays to the battle\'s end');
      const plain = ending.replace(/\[[0-9a-fA-F]{6}\]|\[-\]/g, '');
      const [, lane, stage] = plain.match(/got through (your lane|your partner's lane) at stage (\d+)/) ?? [];
      assert.equal(leak.lane, lane === 'your lane' ? 'ME' : 'AI', `through the same lane: ${ending}`);
      const spawn = events.find((e) => e.ev === 'spawn' && e.id === leak.enemy);
      assert.equal(spawn.stage, Number(stage), `of the same stage: ${ending}`);
      const mine = events.filter((e) => e.ev === 'summon' && e.side === 'ME').length;
      assert.ok(summons.startsWith(`Summons ${mine}:`), `as many summons: ${summons}, the replay ${mine}`);
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
    const kept = JSON.parse(await page.evaluate(() => window.quellmark.exportRecord()));
    assert.ok(Object.keys(kept.keys).length > 0, 'the record holds the battle\'s outcome');

    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.quellmark.ready);
    const reloaded = JSON.parse(await page.evaluate(() => window.quellmark.exportRecord()));
    assert.deepEqual(reloaded, kept, 'a reload finds the record as it was');
    assert.equal(await page.evaluate(async () => (await window.quellmark.replays()).length), 1,
      'a finished battle is kept once, not again as one left running');
    await until({ name: 'the start button after the reload', path: 'g_GameStartButton' }, (s) => s.point);
    noProblems('after the reload');

    // Offline: the service worker's copy serves the whole page, and the record is still there.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => window.quellmark.ready);
    const offline = JSON.parse(await page.evaluate(() => window.quellmark.exportRecord()));
    assert.deepEqual(offline, kept, 'offline, the page opens with the record');
    await until({ name: 'the start button offline', path: 'g_GameStartButton' }, (s) => s.point);
    noProblems('offline');
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

// "Export record" downloads what `record export` prints, and "Import record" reads it: a record
// moves from the desktop to the page and back unchanged.
test('the record moves between the desktop and the page', { timeout: 120_000 }, async () => {
  const server = await serveSite(site);
  const work = mkdtempSync(join(tmpdir(), 'qm-record-'));
  const profile = join(work, 'profile');
  let browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
  const problems = [];
  try {
    const desktop = (args) => execFileSync(nativeBin, ['record', ...args], { encoding: 'utf8' });
    writeFileSync(join(work, 'mine.json'), JSON.stringify({ keys: { MY_JEWEL: 777, PLAYER_NICKNAME: '린#1234567', PLAYER_LEVEL: 3 } }));
    desktop(['import', join(work, 'mine.json'), '--data-dir', join(work, 'desktop')]);
    const fromDesktop = desktop(['export', '--data-dir', join(work, 'desktop')]);
    writeFileSync(join(work, 'from-desktop.json'), fromDesktop);

    const page = await phonePage(browser, problems);
    await page.goto(server.url, { waitUntil: 'load' });
    await page.evaluate(() => window.quellmark.ready);

    const input = await page.$('#importFile');  // what the "Import record" button opens
    const reloaded = page.waitForNavigation({ waitUntil: 'load' });
    await input.uploadFile(join(work, 'from-desktop.json'));
    await reloaded;
    await page.evaluate(() => window.quellmark.ready);
    const inPage = JSON.parse(await page.evaluate(() => window.quellmark.exportRecord()));
    for (const [key, value] of Object.entries(JSON.parse(fromDesktop).keys)) assert.deepEqual(inPage.keys[key], value, key);

    const downloads = join(work, 'downloads');
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#export');
    const file = join(downloads, 'quellmark-record.json');
    for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
    const downloaded = readFileSync(file, 'utf8');
    assert.deepEqual(JSON.parse(downloaded), inPage, 'the download is the record of the page');

    desktop(['import', file, '--data-dir', join(work, 'desktop-again')]);
    assert.deepEqual(JSON.parse(desktop(['export', '--data-dir', join(work, 'desktop-again')])), inPage,
      'the desktop reads the record of the page');
    assert.deepEqual(problems, []);

    // A browser killed once the page's writes are stored keeps every one of them.
    await page.waitForFunction(() => window.quellmark.storagePending() === 0);
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r));
    browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
    const again = await phonePage(browser, problems);
    await again.goto(server.url, { waitUntil: 'load' });
    await again.evaluate(() => window.quellmark.ready);
    assert.deepEqual(JSON.parse(await again.evaluate(() => window.quellmark.exportRecord())), inPage,
      'after a kill the page opens with the same record');
  } finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
});

// A battle still running when the page closes is kept: reloaded mid-battle, the page finds it among
// its kept battles, and the desktop plays it as far as it went. Any kept battle exports, the older
// ones too; a damaged copy of a running battle and foreign entries among the kept ones stop nothing.
// F11 is the browser's full screen, as the pause cover's key line says.
test('a battle left running is kept over a reload, and any kept battle exports', { timeout: 240_000 }, async () => {
  const server = await serveSite(site);
  const work = mkdtempSync(join(tmpdir(), 'qm-running-'));
  const profile = join(work, 'profile');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
  const problems = [];
  try {
    const page = await phonePage(browser, problems);
    const { probe, advance, tap, until } = driver(page);
    const downloads = join(work, 'downloads');
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    // A battle left running is offered again; here it is declined, and kept as a replay.
    const opened = async (offered = false) => {
      if (offered) await answerResume(page, 'keepBattle');
      await page.evaluate(() => window.quellmark.ready);
      await page.evaluate(() => window.quellmark.hold());
    };
    const kept = () => page.evaluate(() => window.quellmark.replays());

    await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
    await opened();
    await page.evaluate(() => localStorage.setItem('quellmark.runningBattle', '{"battle":'));
    await page.reload({ waitUntil: 'load' });
    await opened();
    assert.equal((await kept()).length, 0, 'a damaged running copy is dropped, not kept');
    assert.equal(await page.evaluate(() => localStorage.getItem('quellmark.runningBattle')), null);

    // A co-operative battle with as many summons by touch as asked, then a reload in the middle of it.
    const leftRunning = async (summons) => {
      await until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
      await tap('g_GameStartButton');
      await until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
      await advance(45);
      await tap('Button_TeamPlay');
      await until({ name: 'the battle', path: '_uiDeckInfo/0' }, (s) => s.scene === 'Game_Team' && s.point);
      await advance(45 * 3);  // the opening blocks touches
      for (let i = 0; i < summons; i++) {
        await tap('_uiDeckInfo/0');
        await advance(30);
      }
      const placed = (await probe()).units.length;
      await advance(45);
      await page.reload({ waitUntil: 'load' });
      await opened(true);
      return placed;
    };
    const first = await leftRunning(1);
    let replays = await kept();
    assert.equal(replays.length, 1, 'the battle left running is kept');
    assert.ok(replays[0].unfinished, 'as one left running');

    // Entries that are not replays stop neither the list nor the keeping.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('quellmark');
      request.onsuccess = () => {
        const tx = request.result.transaction('replays', 'readwrite');
        tx.objectStore('replays').add('not a replay');
        tx.objectStore('replays').add({ kept: 3, json: null });
        tx.oncomplete = () => { request.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }));
    const second = await leftRunning(4);
    assert.notEqual(first, second, 'two battles told apart by their summons');
    replays = await kept();
    assert.equal(replays.length, 2, 'each battle left running is kept once');
    assert.deepEqual(problems, []);

    // The older battle, second in the list, exports; the desktop plays it to where it was left.
    const file = await exportReplay(page, downloads, 1);
    const events = nativeTrace(file);
    assert.equal(events.filter((e) => e.ev === 'summon' && e.side === 'ME').length, first, 'the older battle\'s summons');
    assert.ok(!events.some((e) => e.ev === 'result'), 'a battle left running has no result');
    const newest = nativeTrace(await exportReplay(page, downloads, 0));
    assert.equal(newest.filter((e) => e.ev === 'summon' && e.side === 'ME').length, second, 'the newer battle\'s summons');

    // F11 is the browser's full screen, and again leaves it.
    for (const full of [true, false]) {
      await page.keyboard.press('F11');
      await page.waitForFunction((f) => (document.fullscreenElement !== null) === f, { timeout: 5000 }, full);
    }
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
});

// A battle survives the browser: dropped mid-way (a reload, then a closed tab), the page offers it
// again at its next start, plays it from its start up to where it stopped and hands it back paused;
// played on, it ends as the same battle played through without a drop (the same result, every
// event at the same battle time). As it runs, a touch writes the store only what it added.
test('a dropped battle resumes to the same events as the battle played through', { timeout: 300_000 }, async () => {
  const server = await serveSite(site);
  const work = mkdtempSync(join(tmpdir(), 'qm-resume-'));
  const problems = [];
  const browsers = [];
  // The same battle each time: a fresh player, the same seed, the same summons by touch at the same
  // battle times.
  const run = async (name, drop) => {
    const profile = join(work, name);
    let browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
    browsers.push(browser);
    const open = async () => {
      const page = await phonePage(browser, problems);
      await page.evaluateOnNewDocument(() => {
        // What the page writes to localStorage, counted.
        const set = Storage.prototype.setItem;
        window.written = 0;
        Storage.prototype.setItem = function (key, value) {
          window.written += key.length + String(value).length;
          return set.call(this, key, value);
        };
      });
      const downloads = join(work, `${name}-downloads`);
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      return { page, downloads, ...driver(page) };
    };
    let tab = await open();
    await tab.page.goto(`${server.url}?seed=11`, { waitUntil: 'load' });
    await tab.page.evaluate(() => window.quellmark.ready);
    await tab.page.evaluate(() => window.quellmark.hold());
    await tab.until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
    await tab.tap('g_GameStartButton');
    await tab.until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
    await tab.advance(45);
    await tab.tap('Button_TeamPlay');
    await tab.until({ name: 'the battle', path: '_uiDeckInfo/0' }, (s) => s.scene === 'Game_Team' && s.point);
    await tab.advance(45 * 3);  // the opening blocks touches
    const stored = () => tab.page.evaluate(() => Object.keys(localStorage)
      .filter((k) => k.startsWith('quellmark.running.')).reduce((n, k) => n + k.length + localStorage.getItem(k).length, 0));
    for (let i = 0; i < 4; i++) {
      const [before, writtenBefore] = [await stored(), await tab.page.evaluate(() => window.written)];
      await tab.tap('_uiDeckInfo/0');
      const [after, writtenAfter] = [await stored(), await tab.page.evaluate(() => window.written)];
      // A press and a release at two screen points, and the note of how far the battle has run.
      assert.ok(after > before && after - before < 250, `a touch adds its inputs to the store (${before} -> ${after} bytes)`);
      assert.ok(writtenAfter - writtenBefore < 400, `a touch writes ${writtenAfter - writtenBefore} bytes, not the battle so far (${after})`);
      assert.ok(after > 1500, `the store holds the battle's start (${after} bytes)`);
      await tab.advance(30);
    }
    const placed = (await tab.probe()).units.length;
    // A summon a while later; the page is dropped right after it (the summon is stored, and the frame
    // after it is not), or, played through, the battle simply goes on.
    for (const how of ['reload', 'closed tab']) {
      await tab.advance(45 * 8 + 20);
      await tab.tap('_uiDeckInfo/0');
      if (!drop) continue;
      const units = (await tab.probe()).units;
      if (how === 'reload') {
        await tab.page.reload({ waitUntil: 'load' });
      } else {
        await tab.page.close();
        tab = await open();
        await tab.page.goto(`${server.url}?seed=11`, { waitUntil: 'load' });
      }
      await answerResume(tab.page, 'resumeBattle');
      await tab.page.evaluate(() => window.quellmark.ready);
      await tab.page.evaluate(() => window.quellmark.hold());
      assert.equal(await tab.page.evaluate(() => window.quellmark.resumed), 1, `resumed after a ${how}`);
      const back = await tab.probe();
      assert.equal(back.scene, 'Game_Team', `the battle again after a ${how}`);
      assert.deepEqual(back.units.map((u) => u.model), units.map((u) => u.model), 'the board as it was left');
      assert.equal((await tab.probe('g_PausePanel/btn_Resume')).matches, 1, 'handed back paused');
      await tab.page.keyboard.press('Space');
      await tab.advance(1);  // the frame after the summon, which was not stored
      assert.equal((await tab.probe('g_PausePanel/btn_Resume')).matches, 0, 'and played on');
    }
    for (let i = 0; i < 2; i++) {
      await tab.advance(45 * 2);
      await tab.tap('_uiDeckInfo/0');
    }
    await tab.until({ name: 'the result screen', path: 'GotoLobby' }, (s) => s.point, 45 * 60 * 20);
    const ending = { ending: (await tab.probe('lbl_Ending')).text, summons: (await tab.probe('lbl_LuckSummons')).text };
    await tab.tap('GotoLobby');
    await tab.until({ name: 'the lobby again', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
    await tab.page.waitForFunction(() => window.quellmark.storagePending() === 0);
    const kept = await tab.page.evaluate(() => window.quellmark.replays());
    assert.equal(kept.length, 1, `${name}: the battle is kept once`);
    assert.ok(!kept[0].unfinished, `${name}: as a finished battle`);
    assert.equal(await tab.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('quellmark.running')).length), 0,
      `${name}: no running copy is left`);
    // Battle time, not frames: a pause runs frames in which no battle time passes.
    const events = nativeTrace(await exportReplay(tab.page, tab.downloads, 0)).map(({ f, ...event }) => event);
    // The kept battle plays on the page too, from the list, to the same end; the record stays as it was.
    const record = await tab.page.evaluate(() => window.quellmark.exportRecord());
    await tab.page.click('#exportReplay');
    await tab.page.waitForSelector('#replayList a[href^="?replay="]');
    await Promise.all([tab.page.waitForNavigation({ waitUntil: 'load' }), tab.page.click('#replayList a[href^="?replay="]')]);
    await tab.page.evaluate(() => window.quellmark.ready);
    await tab.page.evaluate(() => window.quellmark.hold());
    await tab.until({ name: 'the replay\'s result', path: 'lbl_Ending' }, (s) => s.text, 45 * 60 * 20);
    assert.deepEqual({ ending: (await tab.probe('lbl_Ending')).text, summons: (await tab.probe('lbl_LuckSummons')).text }, ending,
      `${name}: played on the page, the kept battle ends as it did`);
    await Promise.all([tab.page.waitForNavigation({ waitUntil: 'load' }), tab.page.click('#backToGame')]);
    await tab.page.evaluate(() => window.quellmark.ready);
    assert.equal(await tab.page.evaluate(() => window.quellmark.exportRecord()), record, `${name}: the record as it was`);
    await browser.close();
    return { placed, ending, events };
  };
  try {
    const through = await run('through', false);
    const dropped = await run('dropped', true);
    assert.equal(dropped.placed, through.placed);
    assert.deepEqual(dropped.ending, through.ending, 'the same result');
    assert.ok(through.events.some((e) => e.ev === 'result'), 'played to its end');
    assert.deepEqual(dropped.events, through.events, 'the same events at the same battle times');
    assert.deepEqual(problems, []);
  } finally {
    for (const browser of browsers) await browser.close().catch(() => {});
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
});

// The page's own menu speaks the browser's language, as the game does: Korean when the browser
// prefers it, else English.
test('the page\'s own texts follow the browser\'s language', { timeout: 120_000 }, async () => {
  const server = await serveSite(site);
  const profile = mkdtempSync(join(tmpdir(), 'qm-language-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
  const problems = [];
  const cases = [
    { languages: ['ko-KR', 'en-US'], lang: 'ko', buttons: ['기록 내보내기', '기록 가져오기', '리플레이 내보내기'] },
    { languages: ['en-GB', 'ko-KR'], lang: 'en', buttons: ['Export record', 'Import record', 'Export replay'] },
  ];
  try {
    for (const { languages, lang, buttons } of cases) {
      const page = await phonePage(browser, problems);
      await page.evaluateOnNewDocument((names) => {
        Object.defineProperty(navigator, 'languages', { get: () => names });
      }, languages);
      await page.goto(server.url, { waitUntil: 'load' });
      await page.evaluate(() => window.quellmark.ready);
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        buttons: [...document.querySelectorAll('#menu button')].map((b) => b.textContent),
      }));
      assert.deepEqual(shown, { lang, buttons }, languages.join(', '));
      await page.close();
    }
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
