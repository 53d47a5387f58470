'use strict';
// The player's account, kept per player (game/account.js); changes made
// through the test routes reach the player as the push "onRemoteUserAccountChanged".
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const role = require('../../../../game/role');
const shared = require('../../../../game/shared');
const clock = require('../../../../game/clock');
const profile = require('../../../../game/profile');

// A role counts as new this long after it was made.
const NEWCOMER_MS = 7 * 24 * 3600 * 1000;

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// Other handlers that change the account make it the same way.
module.exports.startAccount = account.startAccount;

// The master keeps the last account each player was told, for the tests' HTTP look (/_test/accounts).
function report(session, accountInfo) {
  shared.call('reportAccount', { uid: players.uidOf(session), accountInfo }, () => {});
}
module.exports.report = report;

// The own profile's routes (getUserInfo, titles, head picture, nickname, signature): game/profile.js.
profile.install(Handler.prototype, (session) => require('./ladderHandler').standing(session), report);

// A fault (/_test/faults?account=N) makes the next N replies fail.
Handler.prototype.getMyAccountAndEx = function (msg, session, next) {
  shared.call('account', {}, (err, r) => {
    if (!err && r && r.fail) return next(null, r.fail);
    const accountInfo = account.view(session);
    next(null, { code: 200, accountInfo });
    report(session, accountInfo);
  });
};

// {gender: 0 boy, 1 girl} -> {name}: a free name of at most six characters.
Handler.prototype.getRandomName = function (msg, session, next) {
  next(null, { code: 200, name: role.randomName(msg && msg.gender) });
};

// {} -> {isNewPlayer: {isNew, leftTime (ms)}}: new for NEWCOMER_MS after the role was made.
Handler.prototype.isNewPlayer = function (msg, session, next) {
  const r = role.of(session);
  if (!r.inited || r.createdAt === null || r.createdAt === undefined) {
    return next(null, { code: 200, isNewPlayer: { isNew: false, leftTime: 0 } });
  }
  const leftTime = r.createdAt + NEWCOMER_MS - clock.now();
  next(null, { code: 200, isNewPlayer: { isNew: leftTime > 0, leftTime: Math.max(0, leftTime) } });
};

// Test helper: {accountInfo: changed keys} are merged into the account and pushed (with nextEnergyTime).
Handler.prototype._testSetAccount = function (msg, session, next) {
  const changes = Object.assign({}, (msg && msg.accountInfo) || {});
  delete changes.nextEnergyTime;  // the server's own figure
  const pushed = account.apply(session, changes);
  const accountInfo = account.view(session);
  next(null, { code: 200, accountInfo });
  account.pushChange(this.app, session, pushed);
  report(session, accountInfo);
};

// Test helper: {exp: gained} or {level}: the level follows the exp by the level table; the change is pushed.
Handler.prototype._testGainExp = function (msg, session, next) {
  const a = account.of(session);
  const changes = {};
  if (msg && msg.level !== undefined) {
    const level = Number(msg.level);
    if (!Number.isInteger(level) || level < 1) return next(null, { errcode: 400, errmsg: '等级无效' });
    changes.level = level;
  } else {
    const gained = Number(msg && msg.exp);
    if (!Number.isFinite(gained) || gained < 0) return next(null, { errcode: 400, errmsg: '经验无效' });
    changes.exp = Number(a.exp) + gained;
    const level = account.levelFor(Number(a.level), changes.exp);
    if (level !== Number(a.level)) changes.level = level;
  }
  const pushed = account.apply(session, changes);
  const accountInfo = account.view(session);
  next(null, { code: 200, accountInfo, pushed });
  account.pushChange(this.app, session, pushed);
  report(session, accountInfo);
};

// Test helper: {ms, freeze?} moves the back-end's clock forward (energy, newcomer days,
// free-energy hours); freeze true stops its own running (exact figures), false lets it run again.
Handler.prototype._testAdvanceClock = function (msg, session, next) {
  if (!clock.advance(msg && msg.ms !== undefined ? msg.ms : 0)) {
    return next(null, { errcode: 400, errmsg: 'ms must be 0 or more' });
  }
  if (msg && typeof msg.freeze === 'boolean') clock.freeze(msg.freeze);
  next(null, { code: 200, now: new Date(clock.now()).toISOString(), accountInfo: account.view(session) });
};
