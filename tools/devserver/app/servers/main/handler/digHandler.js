'use strict';
// The player's timed dig: status 0 free, 1 digging (remaintime counts down), kept per player.
const players = require('../../../../game/players');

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
  const remaintime = state.status > 0 ? Math.max(0, state.endsAt - Date.now()) : 0;
  return { status: state.status, remaintime, digid: state.digid };
}

Handler.prototype.getDigInfo = function (msg, session, next) {
  next(null, { code: 200, digInfo: digInfo(dig(session)) });
};

// Test helper: {status, remaintime (ms), digid} starts (or clears) a dig.
Handler.prototype._testSetDig = function (msg, session, next) {
  const state = dig(session);
  state.status = Number(msg.status) || 0;
  state.endsAt = Date.now() + (Number(msg.remaintime) || 0);
  state.digid = Number(msg.digid) || 0;
  next(null, { code: 200, digInfo: digInfo(state) });
};
