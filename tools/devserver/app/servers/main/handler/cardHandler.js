'use strict';
const collection = require('../../../../game/collection');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} in; {allcards: the player's owned cards, cardcap} out.
Handler.prototype.getAllCards = function (msg, session, next) {
  const state = collection.of(session);
  next(null, { allcards: state.cards.map((c) => JSON.parse(JSON.stringify(c))), cardcap: state.cardcap });
};

Handler.prototype.echo = function (msg, session, next) {
  const echo = Object.assign({}, msg);
  delete echo.__route__;  // added by the framework
  next(null, { code: 200, echo });
};
