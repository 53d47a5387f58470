'use strict';
// Whether the account is bound to a microblog or QQ account: state 100
// (microblog) / 120 (QQ) means bound to this account, 10 / 20 not bound. The outside
// services are stood in for: the authorisation code a bind brings names the
// outside account itself ("weibo-fan" signs in as the account "weibo-fan"), and
// this process keeps which game account each outside account is tied to, so a
// second player binding the same one gets 200 / 220 (bound elsewhere).
const players = require('../../../../game/players');

// 'weibo:<account>' or 'qq:<account>' -> the uid it is tied to.
const ties = new Map();

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function binding(session) {
  return players.area(session, 'bind', () => ({ weiboStatus: 10, qqStatus: 20, weiboNickname: '', qqNickname: '' }));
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

function bind(kind, msg, session, next) {
  const code = msg && typeof msg.code === 'string' ? msg.code.trim() : '';
  if (!code) {
    next(null, { code: 400, errcode: 400, errmsg: 'no authorisation code' });
    return;
  }
  const self = kind === 'weibo' ? 100 : 120;
  const other = kind === 'weibo' ? 200 : 220;
  const uid = players.uidOf(session);
  const key = kind + ':' + code;
  const holder = ties.get(key);
  if (holder !== undefined && holder !== uid) {
    next(null, { code: 200, state: other, nickname: code });
    return;
  }
  ties.set(key, uid);
  const b = binding(session);
  b[kind + 'Status'] = self;
  b[kind + 'Nickname'] = code;
  next(null, { code: 200, state: self, nickname: code });
}

// {code} -> {code, state, nickname}: 100 bound to this account, 200 that microblog account is someone else's;
// no code -> {errcode}.
Handler.prototype.bindWeibo = function (msg, session, next) {
  bind('weibo', msg, session, next);
};

// {code} -> {code, state, nickname}: 120 / 220 as for the microblog.
Handler.prototype.bindQQ = function (msg, session, next) {
  bind('qq', msg, session, next);
};
