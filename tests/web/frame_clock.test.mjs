// The page's clock: the fixed 1/45 s steps follow the display's frames without drift, whatever
// their rate or jitter, and a stall costs at most a quarter second of catching up.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { runInNewContext } from 'node:vm';

const root = resolve(import.meta.dirname, '..', '..');
const context = {};
runInNewContext(readFileSync(join(root, 'app', 'web', 'site', 'frame-clock.js'), 'utf8'), context);
const { FrameClock } = context;
const STEP = 1000 / 45;

// Runs the display's frames at the given times; every due step runs. The steps run per frame.
function play(clock, times) {
  return times.map((now) => {
    const due = clock.due(now);
    for (let i = 0; i < due; i++) clock.stepped();
    return due;
  });
}

test('the steps keep to game time at any display rate', () => {
  const tenMinutes = 10 * 60 * 1000;
  for (const [hz, jitter] of [[60, 0], [59.94, 0], [90, 0], [120, 3], [144, 2], [30, 5], [45, 0]]) {
    let seed = 7;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    const times = [];
    for (let t = 1000; t < 1000 + tenMinutes; t += 1000 / hz) times.push(t + (random() - 0.5) * jitter);
    times.sort((a, b) => a - b);
    const clock = new FrameClock(STEP, 11);
    const steps = play(clock, times);
    const ran = steps.reduce((a, b) => a + b, 0);
    const expected = Math.floor((times.at(-1) - times[0]) / STEP);
    assert.equal(ran, expected, `${hz} Hz: every due step and no more after ten minutes`);
    // No frame runs more than its own time holds, give or take one step that falls on its edge.
    const most = Math.ceil((1000 / hz + jitter) / STEP) + 1;
    assert.ok(Math.max(...steps) <= most, `${hz} Hz: no burst (${Math.max(...steps)} steps in a frame)`);
  }
});

test('a stall is not raced through, and the clock goes on from it', () => {
  const clock = new FrameClock(STEP, 11);
  play(clock, [0, 1000]);
  assert.equal(clock.done, 45);
  // Five seconds hidden: at most 11 steps at once, then the usual pace.
  assert.deepEqual(play(clock, [6000]), [11]);
  assert.deepEqual(play(clock, [6000 + STEP, 6000 + 2 * STEP]), [1, 1]);
});

test('steps left unrun stay due', () => {
  // The record is being stored: a frame runs none of its steps, and the next one runs them.
  const clock = new FrameClock(STEP, 11);
  clock.due(0);
  assert.equal(clock.due(3 * STEP + 1), 3);
  assert.deepEqual(play(clock, [4 * STEP + 1]), [4]);
});
