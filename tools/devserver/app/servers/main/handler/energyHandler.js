'use strict';
// Buying energy for diamonds: 50 diamonds give 20 points. The new counts reach
// the player as the account push, as every account change does.
const account = require('../../../../game/account');
const { report } = require('./userAccountHandler');

const PRICE = 50;
const AMOUNT = 20;
const CEILING = 200;

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.rechargeEnergy3 = function (msg, session, next) {
  const a = account.of(session);
  if (Number(a.energy) >= CEILING) {
    next(null, { errcode: 3001, errmsg: '体力已满，无法购买' });
    return;
  }
  if (Number(a.diamond) < PRICE) {
    next(null, { errcode: 2002, errmsg: '钻石不足' });
    return;
  }
  const changes = account.apply(session, { diamond: Number(a.diamond) - PRICE, energy: Number(a.energy) + AMOUNT,
    firstBuyEnergy: (Number(a.firstBuyEnergy) || 0) + 1 });
  next(null, { code: 200, energy: changes.energy, diamond: changes.diamond });
  account.pushChange(this.app, session, changes);
  report(session, account.view(session));
};
