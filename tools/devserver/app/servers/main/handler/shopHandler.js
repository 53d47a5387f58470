'use strict';
// The shop entrance's badges: a new player has the first-payment reward open.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.getMainMenuTip = function (msg, session, next) {
  const tip = players.area(session, 'shopTip', () => ({ payback: true, discount: false }));
  next(null, Object.assign({ code: 200 }, tip));
};
