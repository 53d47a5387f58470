'use strict';
// The card catalogue's one question: which card ids of each card type the player has owned.
const collection = require('../../../../game/collection');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {cards: JSON text of {"<cardtype>": [card ids of that type owned, in the order first owned]}}: the cards
// owned now and those sold since; a type never owned has no key.
Handler.prototype.getUserHandbook = function (msg, session, next) {
  next(null, { cards: JSON.stringify(collection.handbook(collection.of(session))) });
};
