'use strict';
const cards = require('../../../../cards');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// Schema-coded both ways: {count} in, {code, cards[]} out.
Handler.prototype.getAllCards = function (msg, session, next) {
  const count = Math.min(msg.count || 200, 1000);
  next(null, { code: 200, cards: cards(count), owner: { uid: 1, name: '玩家' } });
};

Handler.prototype.echo = function (msg, session, next) {
  const echo = Object.assign({}, msg);
  delete echo.__route__;  // added by the framework
  next(null, { code: 200, echo });
};
