'use strict';
// The player's account, kept per player; changes made through the test route
// reach the player as the push "onRemoteUserAccountChanged".
const players = require('../../../../game/players');
const role = require('../../../../game/role');
const shared = require('../../../../game/shared');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// A player of the token exchange starts new: level 1, the name of the role creation.
function newAccount(uid, r) {
  return {
    uid: Number(uid) || uid,
    nickname: r.nickname,
    gender: r.gender,
    headpic: r.gender === 1 ? 'card_head_1022.png' : 'card_head_1021.png',
    signature: r.signature,
    level: 1,
    exp: 0,
    coin: 1000,
    diamond: 50,
    vxticket: 0,
    energy: 60,
    firstBuyEnergy: 0,
    battlewin: 0,
    battletotal: 0,
    titleid: 1,
    actionleft: 5,
    favoritecard: 0,
    luck_in_shop: 0,
    luck_in_shop2: 0,
  };
}

// A demo player (a bare uid at entry) is level 3, part way through the level
// (playerLevelup: level 2 ends at 1300, level 3 at 2400).
function startAccount(uid, session) {
  if (session && players.accountOf(session) !== null) return newAccount(uid, role.of(session));
  return {
    uid: Number(uid) || uid,
    nickname: '玩家' + uid,
    gender: 0,
    headpic: 'card_head_1021.png',
    signature: '',
    level: 3,
    exp: 1800,
    coin: 5000,
    diamond: 200,
    vxticket: 3,
    energy: 40,
    firstBuyEnergy: 0,
    battlewin: 7,
    battletotal: 12,
    titleid: 1,
    actionleft: 5,
    favoritecard: 2001,
    luck_in_shop: 10,
    luck_in_shop2: 0,
  };
}

// Other handlers that change the account make it the same way.
module.exports.startAccount = startAccount;

function account(session) {
  return players.area(session, 'account', startAccount);
}

// A fault (/_test/faults?account=N) makes the next N replies fail.
Handler.prototype.getMyAccountAndEx = function (msg, session, next) {
  shared.call('account', {}, (err, r) => {
    if (!err && r && r.fail) return next(null, r.fail);
    next(null, { code: 200, accountInfo: account(session) });
  });
};

// {gender: 0 boy, 1 girl} -> {name}: a free name of at most six characters.
Handler.prototype.getRandomName = function (msg, session, next) {
  next(null, { code: 200, name: role.randomName(msg && msg.gender) });
};

// Test helper: {accountInfo: changed keys} are merged into the account and pushed as they are.
Handler.prototype._testSetAccount = function (msg, session, next) {
  const changes = (msg && msg.accountInfo) || {};
  Object.assign(account(session), changes);
  next(null, { code: 200, accountInfo: account(session) });
  players.push(this.app, session, 'onRemoteUserAccountChanged', { accountInfo: changes });
};
