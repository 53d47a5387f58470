'use strict';
// The back-end's own clock. Energy regeneration, the newcomer days and the
// free-energy hours follow it; the test routes move it forward so that
// minutes and days pass without waiting.
let offsetMs = 0;
let frozenAt = null;  // while frozen, real time does not move the clock

exports.now = () => (frozenAt === null ? Date.now() : frozenAt) + offsetMs;

// Stops (true) or restarts (false) the clock's own running, keeping its time.
exports.freeze = function (on) {
  if (on && frozenAt === null) frozenAt = Date.now();
  if (!on && frozenAt !== null) {
    offsetMs += frozenAt - Date.now();
    frozenAt = null;
  }
};

exports.advance = function (ms) {
  const n = Number(ms);
  if (!Number.isFinite(n) || n < 0) return false;
  offsetMs += n;
  return true;
};

exports.reset = function () {
  offsetMs = 0;
  frozenAt = null;
};
