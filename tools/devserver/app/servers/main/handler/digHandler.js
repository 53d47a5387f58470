'use strict';
// The player's timed dig: status 0 free, 1 digging (remaintime counts down), kept per player.
// digid names the digger (the chapter and the slot joined by "_"); a number given by a test stays a number.
const players = require('../../../../game/players');
const clock = require('../../../../game/clock');

// The speed-up and instant-finish terms sent with every record (no VIP here).
const TERMS = { viplevel: 0, vipRatio: 0, costPerTime: 10, costPeriod: 600000 };

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function dig(session) {
  return players.area(session, 'dig', () => ({ status: 0, endsAt: 0, digid: 0 }));
}

function digInfo(state) {
  const remaintime = state.status > 0 ? Math.max(0, state.endsAt - clock.now()) : 0;
  return Object.assign({ status: state.status, remaintime, digid: state.digid }, TERMS);
}

Handler.prototype.getDigInfo = function (msg, session, next) {
  next(null, { code: 200, digInfo: digInfo(dig(session)) });
};

// Test helper: {status, remaintime (ms), digid} starts (or clears) a dig.
Handler.prototype._testSetDig = function (msg, session, next) {
  const state = dig(session);
  state.status = Number(msg.status) || 0;
  state.endsAt = clock.now() + (Number(msg.remaintime) || 0);
  state.digid = typeof msg.digid === 'string' || typeof msg.digid === 'number' ? msg.digid : 0;
  next(null, { code: 200, digInfo: digInfo(state) });
};
