'use strict';
// Buying energy for diamonds: 50 diamonds give 20 points. The new counts reach
// the player as the account push, as every account change does.
const players = require('../../../../game/players');
const accounts = require('./userAccountHandler');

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
  const account = players.area(session, 'account', accounts.startAccount);
  if (Number(account.energy) >= CEILING) {
    next(null, { errcode: 3001, errmsg: '体力已满，无法购买' });
    return;
  }
  if (Number(account.diamond) < PRICE) {
    next(null, { errcode: 2002, errmsg: '钻石不足' });
    return;
  }
  account.diamond = Number(account.diamond) - PRICE;
  account.energy = Number(account.energy) + AMOUNT;
  account.firstBuyEnergy = (Number(account.firstBuyEnergy) || 0) + 1;
  const changes = { diamond: account.diamond, energy: account.energy, firstBuyEnergy: account.firstBuyEnergy };
  next(null, { code: 200, energy: account.energy, diamond: account.diamond });
  players.push(this.app, session, 'onRemoteUserAccountChanged', { accountInfo: changes });
};
