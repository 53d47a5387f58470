'use strict';
const cards = require('../../../../cards');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// Schema-coded both ways: {count} in, {code, cards[]} out (protocol tests and benchmark).
Handler.prototype.getDemoCards = function (msg, session, next) {
  const count = Math.min(msg.count || 200, 1000);
  next(null, { code: 200, cards: cards(count), owner: { uid: 1, name: '玩家' } });
};
