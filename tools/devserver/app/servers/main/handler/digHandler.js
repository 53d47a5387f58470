'use strict';
// The player's timed dig: status 0 free, 1 started (remaintime counts down on the server's clock, 0 when done),
// one dig at a time across chapters, kept per player. digid names the digger (the chapter and the slot joined by
// "_"); the dig table gives its period (minutes), the energy it takes and the coin and exp it brings.
// A digid given by a test stays as it was given (a number stays a number).
const players = require('../../../../game/players');
const clock = require('../../../../game/clock');
const tables = require('../../../../game/tables');
const account = require('../../../../game/account');
const { report } = require('./userAccountHandler');

// The speed-up's terms sent with every record: costPerTime diamonds per started costPeriod (ms) left. No VIP here.
const TERMS = { viplevel: 0, vipRatio: 0, costPerTime: 2, costPeriod: 600000 };

const NO_ENERGY = 2003;
const NO_DIAMOND = 2002;

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function dig(session) {
  return players.area(session, 'dig', () => ({ status: 0, endsAt: 0, digid: 0 }));
}

function remainOf(state) {
  return state.status > 0 ? Math.max(0, state.endsAt - clock.now()) : 0;
}

function digInfo(state) {
  return Object.assign({ status: state.status, remaintime: remainOf(state), digid: state.digid }, TERMS);
}

function rowOf(digid) {
  return (tables.get('dig') || []).find((r) => r.digid === String(digid));
}

// The diamonds that finish a dig with that many ms left: every started period counts.
function speedupCost(remaining) {
  return TERMS.costPerTime * Math.ceil(Math.max(0, remaining) / TERMS.costPeriod);
}

// The account's changes are pushed to the player, as every account change is.
function charge(app, session, changes) {
  account.pushChange(app, session, account.apply(session, changes));
  report(session, account.view(session));
}

Handler.prototype.getDigInfo = function (msg, session, next) {
  next(null, { code: 200, digInfo: digInfo(dig(session)) });
};

// {digid}: starts that digger's dig for the row's period, taking the row's energy.
Handler.prototype.doDig = function (msg, session, next) {
  const state = dig(session);
  const row = rowOf(msg && msg.digid);
  if (!row) return next(null, { errcode: 400, errmsg: '没有这个挖掘点' });
  if (state.status > 0) return next(null, { errcode: 2004, errmsg: '已经在挖掘中了' });
  const a = account.of(session);
  const cost = Number(row.energy);
  if (Number(a.energy) < cost) return next(null, { errcode: NO_ENERGY, errmsg: '体力不足' });
  charge(this.app, session, { energy: Number(a.energy) - cost });
  state.status = 1;
  state.digid = row.digid;
  state.endsAt = clock.now() + Number(row.period) * 60 * 1000;
  next(null, { code: 200, digInfo: digInfo(state) });
};

// {}: finishes the running dig at once for costPerTime x the started cost periods left.
Handler.prototype.speedup = function (msg, session, next) {
  const state = dig(session);
  const remaining = remainOf(state);
  if (!(state.status > 0) || remaining <= 0) return next(null, { errcode: 2005, errmsg: '没有进行中的挖掘' });
  const cost = speedupCost(remaining);
  const a = account.of(session);
  if (Number(a.diamond) < cost) return next(null, { errcode: NO_DIAMOND, errmsg: '钻石不足' });
  charge(this.app, session, { diamond: Number(a.diamond) - cost });
  state.endsAt = clock.now();
  next(null, { code: 200, digInfo: digInfo(state), cost });
};

// {}: a done dig gives the row's coin and exp; the slots are free again.
Handler.prototype.acceptDig = function (msg, session, next) {
  const state = dig(session);
  if (!(state.status > 0) || remainOf(state) > 0) return next(null, { errcode: 2006, errmsg: '挖掘还没有完成' });
  const row = rowOf(state.digid);
  const coin = row ? Number(row.coin) : 0;
  const exp = row ? Number(row.exp) : 0;
  const a = account.of(session);
  const changes = { coin: Number(a.coin) + coin, exp: Number(a.exp) + exp };
  const level = account.levelFor(Number(a.level), changes.exp);
  if (level !== Number(a.level)) changes.level = level;
  charge(this.app, session, changes);
  state.status = 0;
  state.digid = 0;
  state.endsAt = 0;
  next(null, { code: 200, reward: [{ name: 'coin', value: coin }, { name: 'exp', value: exp }], digInfo: digInfo(state) });
};

// Test helper: {status, remaintime (ms), digid} starts (or clears) a dig.
Handler.prototype._testSetDig = function (msg, session, next) {
  next(null, { code: 200, digInfo: setDig(dig(session), msg || {}) });
};

function setDig(state, q) {
  state.status = Number(q.status) || 0;
  state.endsAt = clock.now() + (Number(q.remaintime) || 0);
  state.digid = typeof q.digid === 'string' || typeof q.digid === 'number' ? q.digid : 0;
  return digInfo(state);
}

// The test routes, asked through the master for a player by uid: digRead (/_test/dig) answers the record;
// digSet (/_test/dig/set?status=S&remaintime=MS&digid=D) replaces it. Both answer {uid, digInfo, accountInfo}.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const session = { uid: String(t.uid) };
  const state = dig(session);
  if (t.kind === 'digSet') setDig(state, t.query || {});
  else if (t.kind !== 'digRead') return { status: 400, body: { error: 'unknown task' } };
  return { status: 200, body: { uid: String(t.uid), digInfo: digInfo(state), accountInfo: account.view(session) } };
}

module.exports.task = task;
module.exports.speedupCost = speedupCost;
