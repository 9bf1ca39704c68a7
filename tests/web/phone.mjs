// The page as a player meets it on a phone: a tab with a phone's screen and touch, and the game
// played through it (what the screen shows, touches on it, game time in steps).
import assert from 'node:assert/strict';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A new tab with a phone's screen and touch; a console error, an uncaught exception or a dialog
// goes into problems.
export async function phonePage(browser, problems) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile' });
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('dialog', (d) => { problems.push(`dialog: ${d.message()}`); d.dismiss(); });
  return page;
}

// The page played as a person plays it: what the screen shows, touches on it, game time in steps.
export function driver(page) {
  const probe = (path = '') => page.evaluate((p) => window.quellmark.probe(p), path);
  const advance = (frames) => page.evaluate((n) => window.quellmark.advance(n), frames);
  // A virtual screen point (origin bottom-left) as a point on the phone's screen.
  const onScreen = ([x, y]) => page.evaluate(([vx, vy]) => {
    const l = window.quellmark.layout;
    return [(l.left + vx * l.scale) / l.dpr, (l.top + (1280 - vy) * l.scale) / l.dpr];
  }, [x, y]);
  const tap = async (path) => {
    const seen = await probe(path);
    assert.ok(seen.point, `${path} is on the screen of ${seen.scene} (${seen.matches} matches)`);
    const [x, y] = await onScreen(seen.point);
    await page.touchscreen.tap(x, y);
    await advance(2);
  };
  // Game time passes in steps; up to `frames` of them until `done` holds.
  const until = async (what, done, frames = 45 * 60) => {
    for (let i = 0; i < frames; i += 15) {
      const seen = await probe(what.path ?? '');
      if (done(seen)) return seen;
      await advance(15);
    }
    assert.fail(`never reached: ${what.name}`);
  };
  return { probe, advance, onScreen, tap, until };
}

