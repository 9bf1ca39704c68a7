// The game's clock in the page: whole 1/45 s steps counted from the first display frame, so no
// rounding piles up however the display's frames fall. After a stall (a hidden page, a long frame)
// at most `mostSteps` run at once and the rest are let go, so the game never races to catch up.
'use strict';
class FrameClock {
  constructor(stepMs = 1000 / 45, mostSteps = 11) {
    this.stepMs = stepMs;
    this.mostSteps = mostSteps;
    this.start = null;
    this.done = 0;
  }

  // The steps due at a display frame at `now` milliseconds; any left unrun stay due.
  due(now) {
    if (this.start === null) this.start = now;
    let due = Math.floor((now - this.start) / this.stepMs) - this.done;
    if (due > this.mostSteps) {
      this.done += due - this.mostSteps;
      due = this.mostSteps;
    }
    return due;
  }

  // One due step has run.
  stepped() {
    this.done++;
  }
}
globalThis.FrameClock = FrameClock;
