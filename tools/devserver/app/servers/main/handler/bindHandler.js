'use strict';
// Whether the account is bound to a microblog or QQ account. Nothing binds
// here (no outside services), so a player is unbound unless a test says otherwise:
// state 100 (microblog) / 120 (QQ) means bound to this account, 0 not bound.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function binding(session) {
  return players.area(session, 'bind', () => ({ weiboStatus: 0, qqStatus: 0, weiboNickname: '', qqNickname: '' }));
}

Handler.prototype.getBindInfo = function (msg, session, next) {
  next(null, Object.assign({ code: 200 }, binding(session)));
};

// Test helper: {weiboStatus?, qqStatus?, weiboNickname?, qqNickname?} merged.
Handler.prototype._testSetBind = function (msg, session, next) {
  const b = binding(session);
  for (const k of Object.keys(b)) if (msg && msg[k] !== undefined) b[k] = msg[k];
  next(null, Object.assign({ code: 200 }, b));
};
