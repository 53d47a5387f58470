'use strict';
// The player's account, kept per player; changes made through the test route
// reach the player as the push "onRemoteUserAccountChanged".
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// A level-3 player part way through the level (playerLevelup: level 2 ends at 1300, level 3 at 2400).
function startAccount(uid) {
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

Handler.prototype.getMyAccountAndEx = function (msg, session, next) {
  next(null, { code: 200, accountInfo: account(session) });
};

// Test helper: {accountInfo: changed keys} are merged into the account and pushed as they are.
Handler.prototype._testSetAccount = function (msg, session, next) {
  const changes = (msg && msg.accountInfo) || {};
  Object.assign(account(session), changes);
  next(null, { code: 200, accountInfo: account(session) });
  players.push(this.app, session, 'onRemoteUserAccountChanged', { accountInfo: changes });
};
