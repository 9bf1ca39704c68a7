// The page as a phone app: what a first load costs and shows, the offline copy when the network
// hangs and when a new build comes, the whole screen (safe area, sideways, zoom), and what a phone
// expects of an app (icons, description, a labelled canvas, readable buttons, a nickname box that
// stops at the game's limit, the font's further files for a name the first one lacks).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveSite, chromiumPath, chromiumArgs } from './site.mjs';
import { driver, phonePage } from './phone.mjs';

const root = resolve(import.meta.dirname, '..', '..');
const site = process.env.QM_SITE ?? join(root, 'build-web', 'site-test');
const FIXED = ['/', '/index.html', '/sw.js', '/manifest.webmanifest'];

// A fresh browser with a profile of its own, closed with everything it used.
async function withBrowser(use) {
  const profile = mkdtempSync(join(tmpdir(), 'qm-phone-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(profile), userDataDir: profile });
  try {
    return await use(browser);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const startButton = (page) => page.evaluate(() => window.quellmark.probe('g_GameStartButton').point !== undefined);

// From a cold start, as a phone first opens the page: every response the tab got, the bytes it took
// off the network, what the loading screen said, and the time until the title's start button shows.
async function firstLoad(browser, url, link) {
  const problems = [];
  const page = await phonePage(browser, problems);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (link) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...link });
  const responses = [];
  let bytes = 0;
  cdp.on('Network.responseReceived', (e) => responses.push({
    url: new URL(e.response.url).pathname,
    headers: Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v])),
  }));
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.evaluateOnNewDocument(() => {
    window.shown = [];
    new MutationObserver(() => {
      const said = document.getElementById('statusText')?.textContent;
      if (said && said !== window.shown.at(-1)) window.shown.push(said);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.evaluate(() => window.quellmark.ready);
  await page.waitForFunction(() => window.quellmark.probe('g_GameStartButton').point !== undefined, { polling: 50, timeout: 120_000 });
  const ms = await page.evaluate(() => performance.now());
  const shown = await page.evaluate(() => window.shown);
  return { page, problems, responses, bytes, shown, ms };
}

test('a first load is small, shows how far it has come, and names its files for long caching', { timeout: 240_000 }, async (t) => {
  const server = await serveSite(site);
  try {
    const links = [
      { name: 'this machine' },
      { name: '1.6 Mbit/s with 150 ms latency', link: { latency: 150, downloadThroughput: 200_000, uploadThroughput: 200_000 } },
    ];
    for (const { name, link } of links) {
      await withBrowser(async (browser) => {
        const { page, problems, responses, bytes, shown, ms } = await firstLoad(browser, server.url, link);
        t.diagnostic(`${name}: ${bytes} bytes, the title's start button after ${Math.round(ms)} ms`);
        // It was 5.8 MB, 4.3 MB of it the whole font.
        assert.ok(bytes < 800_000, `${name}: the first load takes ${bytes} bytes`);
        const percents = shown.map((s) => Number(s.match(/(\d+)%$/)?.[1])).filter((n) => !Number.isNaN(n));
        assert.ok(new Set(percents).size >= 3, `${name}: the loading screen counts up: ${shown.join(' | ')}`);
        assert.deepEqual(percents, [...percents].sort((a, b) => a - b), `${name}: never back: ${percents}`);
        assert.equal(percents.at(-1), 100, `${name}: and reaches 100%`);

        for (const { url, headers } of responses) {
          const cache = headers['cache-control'] ?? '';
          if (FIXED.includes(url)) {
            assert.match(cache, /no-cache/, `${url} is asked for again each start`);
          } else {
            assert.match(url, /\.[0-9a-f]{10}\.[a-z0-9]+$/, `${url} is named by its content`);
            assert.match(cache, /max-age=31536000/, `${url} is kept for a year`);
          }
        }
        const encoding = (end) => responses.find((r) => r.url.endsWith(end))?.headers['content-encoding'];
        assert.equal(encoding('.wasm'), 'br', 'the module comes compressed');
        assert.equal(encoding('/index.html') ?? encoding('/'), 'br', 'the page comes compressed');
        assert.ok(!responses.some((r) => r.url.includes('nanum-more-')), 'only the font\'s first file before the title');
        assert.ok(responses.some((r) => /nanum-text\.[0-9a-f]{10}\.woff2$/.test(r.url)), 'the font\'s first file');
        assert.deepEqual(problems, []);
        await page.close();
      });
    }
  } finally {
    server.close();
  }
});

// The offline copy never waits on a network that takes a request and never answers; a new build is
// fetched in the background and is what the next start opens.
test('the offline copy starts at once on a hanging network, and a new build comes at the next start', { timeout: 240_000 }, async () => {
  const work = mkdtempSync(join(tmpdir(), 'qm-offline-'));
  const served = join(work, 'site');
  cpSync(site, served, { recursive: true });
  const opened = async (browser, server, problems) => {
    const page = await phonePage(browser, problems);
    await page.goto(server.url, { waitUntil: 'load' });
    await page.evaluate(() => window.quellmark.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30_000 });
    return page;
  };
  const build = (page) => page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
  try {
    await withBrowser(async (browser) => {
      const server = await serveSite(served);
      try {
        const problems = [];
        const page = await opened(browser, server, problems);
        server.hang();
        // It took 99.8 s when the network was asked first.
        await page.reload({ waitUntil: 'load', timeout: 20_000 });
        await page.evaluate(() => window.quellmark.ready);
        await page.waitForFunction(() => window.quellmark.probe('g_GameStartButton').point !== undefined, { polling: 50, timeout: 20_000 });
        assert.deepEqual(problems, []);
      } finally {
        server.close();
      }
    });

    await withBrowser(async (browser) => {
      const server = await serveSite(served);
      try {
        const problems = [];
        const page = await opened(browser, server, problems);
        // A new build on the server: its start page and its service worker differ.
        const edit = (name, change) => {
          writeFileSync(join(served, name), change(readFileSync(join(served, name), 'utf8')));
          rmSync(join(served, `${name}.br`), { force: true });
          rmSync(join(served, `${name}.gz`), { force: true });
        };
        edit('index.html', (html) => html.replace('<head>', '<head>\n<meta name="build" content="second">'));
        edit('sw.js', (js) => js.replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = '$1-second'"));
        await page.reload({ waitUntil: 'load' });
        await page.evaluate(() => window.quellmark.ready);
        assert.equal(await build(page), 'first', 'a start opens the kept copy at once');
        // Kept whole, it takes over and the old copy goes.
        await page.waitForFunction(async () => {
          const names = await caches.keys();
          return names.length === 1 && names[0].endsWith('-second');
        }, { polling: 200, timeout: 90_000 });
        await page.reload({ waitUntil: 'load' });
        await page.evaluate(() => window.quellmark.ready);
        assert.equal(await build(page), 'second', 'the next start is the new build');
        assert.deepEqual(problems, []);
      } finally {
        server.close();
      }
    });
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

// The game's screen on a tall phone with a notch and a home bar: inside the safe area, with the
// game's background to every edge; sideways the page asks for the phone upright and the game waits;
// a pinch may zoom.
test('the whole screen: the safe area, sideways, and zoom', { timeout: 120_000 }, async () => {
  const server = await serveSite(site);
  try {
    await withBrowser(async (browser) => {
      const problems = [];
      const page = await phonePage(browser, problems);
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
      await page.evaluate(() => window.quellmark.ready);
      await page.evaluate(() => window.quellmark.hold());
      const { advance } = driver(page);
      await advance(2);

      const seen = await page.evaluate(() => {
        const l = window.quellmark.layout;
        const canvas = document.getElementById('screen');
        const g = canvas.getContext('2d');
        const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
        return {
          layout: { top: l.top / l.dpr, bottom: (l.top + 1280 * l.scale) / l.dpr, left: l.left / l.dpr, right: (l.left + 720 * l.scale) / l.dpr },
          corners: [at(1, 1), at(canvas.width - 2, 1), at(1, canvas.height - 2), at(canvas.width - 2, canvas.height - 2)],
          viewport: document.querySelector('meta[name="viewport"]').content,
          touchAction: getComputedStyle(canvas).touchAction,
        };
      });
      assert.ok(seen.layout.top >= 47 && seen.layout.bottom <= 844 - 34, `inside the safe area: ${JSON.stringify(seen.layout)}`);
      assert.ok(seen.layout.left >= 0 && seen.layout.right <= 390);
      assert.ok(Math.abs((seen.layout.bottom - seen.layout.top) / (seen.layout.right - seen.layout.left) - 1280 / 720) < 0.01, 'the game keeps its shape');
      for (const corner of seen.corners) assert.notDeepEqual(corner, [12, 12, 16], `every corner shows the game's background: ${corner}`);
      assert.doesNotMatch(seen.viewport, /user-scalable=no|maximum-scale/, 'zoom is not disabled');
      assert.match(seen.touchAction, /pinch-zoom/, 'two fingers zoom the page');

      // Sideways the page asks for the phone upright, and the game does not go on meanwhile.
      await page.evaluate(() => window.quellmark.release());
      await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
      await page.waitForSelector('#turn', { visible: true });
      assert.match(await page.$eval('#turn', (e) => e.textContent), /upright/);
      const steps = () => window.quellmark.frameMs.reduce((n, f) => n + f[2], 0);
      const frames = await page.evaluate(steps);
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(await page.evaluate(steps), frames, 'sideways, the game waits');
      await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      await page.waitForSelector('#turn', { hidden: true });
      await page.waitForFunction(`(${steps})() > ${frames}`);
      assert.deepEqual(problems, []);
    });
  } finally {
    server.close();
  }
});

// WCAG's contrast of two sRGB colours.
function contrast(a, b) {
  const lum = ([r, g, bl]) => {
    const c = [r, g, bl].map((v) => { const s = v / 255; return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('what a phone expects of an app: icons, a description, a labelled canvas, readable buttons, a nickname box', { timeout: 180_000 }, async () => {
  const server = await serveSite(site);
  try {
    await withBrowser(async (browser) => {
      const problems = [];
      const page = await phonePage(browser, problems);
      const fontFiles = [];
      page.on('response', (r) => { if (r.url().includes('nanum-more-')) fontFiles.push(r.url()); });
      await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
      await page.evaluate(() => window.quellmark.ready);
      await page.evaluate(() => window.quellmark.hold());

      // The manifest's icons are PNGs of the sizes phones ask for, one of them for a launcher's own shape.
      const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
      const pngs = manifest.icons.filter((i) => i.type === 'image/png');
      for (const size of ['192x192', '512x512']) assert.ok(pngs.some((i) => i.sizes === size && i.purpose === 'any'), size);
      assert.ok(pngs.some((i) => i.purpose === 'maskable'), 'a maskable icon');
      for (const icon of pngs) {
        const bytes = Buffer.from(await page.evaluate(async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())), icon.src));
        assert.deepEqual(pngSize(bytes), icon.sizes.split('x').map(Number), icon.src);
      }
      assert.ok(manifest.theme_color, 'a theme colour');

      const head = await page.evaluate(() => ({
        theme: document.querySelector('meta[name="theme-color"]')?.content,
        description: document.querySelector('meta[name="description"]')?.content ?? '',
        touchIcon: document.querySelector('link[rel="apple-touch-icon"]')?.href,
        role: document.getElementById('screen').getAttribute('role'),
        label: document.getElementById('screen').getAttribute('aria-label'),
      }));
      assert.equal(head.theme, manifest.theme_color);
      assert.ok(head.description.length > 40, 'a description');
      assert.ok(head.touchIcon, 'an icon for a home screen');
      assert.ok(head.role && head.label, 'the canvas has a role and a label');

      // The page's own buttons read at 4.5:1 at least, at full strength.
      const buttons = await page.evaluate(() => [...document.querySelectorAll('button')].filter((b) => b.offsetParent !== null).map((b) => {
        const rgb = (css) => css.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
        let opacity = 1;
        for (let e = b; e; e = e.parentElement) opacity *= Number(getComputedStyle(e).opacity);
        const style = getComputedStyle(b);
        return { text: b.textContent, fg: rgb(style.color), bg: rgb(style.backgroundColor), opacity };
      }));
      assert.ok(buttons.length > 0);
      for (const b of buttons) {
        assert.equal(b.opacity, 1, `${b.text} is drawn at full strength`);
        assert.ok(contrast(b.fg, b.bg) >= 4.5, `${b.text}: contrast ${contrast(b.fg, b.bg).toFixed(2)}`);
      }

      // A nickname longer than the game keeps stops at the limit in the box itself; a name with
      // characters outside the font's first file brings the file that holds them.
      const { advance, tap, until, probe } = driver(page);
      await until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
      await tap('g_GameStartButton');
      await until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
      await tap('g_NickInputButton');
      await advance(3);
      await page.waitForSelector('#field', { visible: true });
      await page.type('#field', 'ABCDEFGHIJKLMNOP');
      assert.equal(await page.$eval('#field', (f) => f.value), 'ABCDEFGHIJKL', 'the box stops at 12 characters');
      await page.$eval('#field', (f) => { f.value = ''; });
      await page.type('#field', '뷁똠햏');
      await advance(2);
      await page.waitForFunction(() => document.fonts.check('20px Nanum', '뷁똠햏'), { timeout: 20_000 });
      assert.ok(fontFiles.length >= 1, 'the font file that holds them came');
      await tap('Window_NickName/Button_Confirm');
      await advance(3);
      assert.equal((await probe('Label_NickName')).text, '뷁똠햏');
      assert.deepEqual(problems, []);
    });
  } finally {
    server.close();
  }
});

// The page's own parts speak the language the game speaks, after the options' switch too, and a
// refused import is said on the page in that one language, never in a browser's dialog.
test('the page\'s own texts follow the game\'s language switch, and a refused import is said in it', { timeout: 120_000 }, async () => {
  const server = await serveSite(site);
  const work = mkdtempSync(join(tmpdir(), 'qm-words-'));
  try {
    await withBrowser(async (browser) => {
      const problems = [];
      const page = await phonePage(browser, problems);
      await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', { get: () => ['en-GB'] }));
      await page.goto(`${server.url}?seed=7`, { waitUntil: 'load' });
      await page.evaluate(() => window.quellmark.ready);
      await page.evaluate(() => window.quellmark.hold());
      const { advance, tap, until } = driver(page);
      assert.equal(await page.$eval('#export', (b) => b.textContent), 'Export record');
      await until({ name: 'the start button', path: 'g_GameStartButton' }, (s) => s.point);
      await tap('g_GameStartButton');
      await until({ name: 'the lobby', path: 'Button_TeamPlay' }, (s) => s.scene === 'Lobby' && s.point);
      await tap('TabButton_05');
      await tap('OPTION_LANGUAGE');  // the device's language, then Korean
      await advance(3);
      await page.waitForFunction(() => document.getElementById('export').textContent === '기록 내보내기', { timeout: 5000 });
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'ko');

      const file = join(work, 'foreign.json');
      writeFileSync(file, JSON.stringify({ keys: { NOT_A_KEY: 1 } }));
      await (await page.$('#importFile')).uploadFile(file);
      await page.waitForSelector('#message', { visible: true });
      assert.equal(await page.$eval('#messageText', (p) => p.textContent), '기록을 가져오지 못했습니다: 이 게임에 없는 기록 키가 있습니다');
      await page.click('#messageOk');
      await page.waitForSelector('#message', { hidden: true });
      assert.deepEqual(problems, [], 'no dialog, no error');
    });
  } finally {
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
});
