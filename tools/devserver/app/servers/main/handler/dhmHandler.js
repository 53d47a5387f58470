'use strict';
// The player's own code and redeem codes. A redeem code gives its award once
// per player; the award reaches the player as an account push.
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const { report } = require('./userAccountHandler');

// The demo's redeem codes and what each gives.
const CODES = {
  ZENTROVE100: { diamond: 100 },
  ZENTROVECOIN: { coin: 5000 },
};

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function used(session) {
  return players.area(session, 'dhm', () => ({ used: [] }));
}

// {} -> {sbm: the player's code}: the uid in base 36, stable for the player.
Handler.prototype.getSBM = function (msg, session, next) {
  const uid = Number(players.uidOf(session)) || 0;
  next(null, { code: 200, sbm: 'ZT' + uid.toString(36).toUpperCase().padStart(6, '0') });
};

// {keyid} -> {msg} with the award, or {errcode, errmsg}.
Handler.prototype.useDHM = function (msg, session, next) {
  const key = typeof (msg && msg.keyid) === 'string' ? msg.keyid.trim().toUpperCase() : '';
  if (key === '') return next(null, { errcode: 400, errmsg: '请输入兑换码' });
  const award = CODES[key];
  if (!award) return next(null, { errcode: 4004, errmsg: '兑换码无效' });
  const u = used(session);
  if (u.used.includes(key)) return next(null, { errcode: 4005, errmsg: '该兑换码已经使用过了' });
  u.used.push(key);
  const a = account.of(session);
  const changes = {};
  for (const [k, v] of Object.entries(award)) changes[k] = (Number(a[k]) || 0) + v;
  const pushed = account.apply(session, changes);
  const words = Object.entries(award).map(([k, v]) => (k === 'diamond' ? '钻石' : '金币') + v).join('，');
  next(null, { code: 200, msg: '兑换成功，获得' + words });
  account.pushChange(this.app, session, pushed);
  report(session, account.view(session));
};
