'use strict';
const collection = require('../../../../game/collection');
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.getAllDecks = function (msg, session, next) {
  next(null, { alldecks: collection.allDecks(collection.of(session)) });
};

// {deckid, deckcontent: card order ids}: the deck holds exactly those owned
// cards afterwards; the reply and the push carry every deck.
Handler.prototype.setDeck = function (msg, session, next) {
  const state = collection.of(session);
  const deck = state.decks.find((d) => d.deckid === Number(msg.deckid));
  if (!deck) return next(null, { errcode: 500, errmsg: 'no such deck' });
  let content = msg.deckcontent;
  if (typeof content === 'string') {
    try {
      content = JSON.parse(content);
    } catch (e) {
      content = null;
    }
  }
  if (!Array.isArray(content)) return next(null, { errcode: 500, errmsg: 'deck content is not a list' });
  const ids = content.map(Number);
  const owned = new Set(state.cards.map((c) => c.cardorderid));
  if (ids.some((id) => !owned.has(id))) return next(null, { errcode: 500, errmsg: 'card not owned' });
  if (new Set(ids).size !== ids.length) return next(null, { errcode: 500, errmsg: 'card given twice' });
  deck.deckcontent = ids;
  const alldecks = collection.allDecks(state);
  next(null, { status: 'ok', alldecks });
  players.push(this.app, session, 'onRemoteUserDeckChanged', { alldecks: collection.allDecks(state) });
};
