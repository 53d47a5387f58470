'use strict';
const account = require('../../../../game/account');
const collection = require('../../../../game/collection');
const players = require('../../../../game/players');
const tables = require('../../../../game/tables');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// The cost limit of a player level (playerLevelup's "cost"; 99 past the table, as the client reads it).
function costLimit(level) {
  const row = (tables.get('playerLevelup') || []).find((r) => Number(r.level) === Number(level));
  return row && row.cost !== undefined ? Number(row.cost) : 99;
}

// The rule a deck of these owned cards breaks, in the order the client checks
// them: the cost limit (no player here has a VIP reduction), then one card per
// card type. None for a deck that may be stored; the size only warns.
function brokenRule(cards, level) {
  const cost = cards.reduce((sum, c) => sum + Number(c.level || 0), 0);
  if (cost > costLimit(level)) return 'cost over limit';
  const types = new Set();
  for (const c of cards) {
    const type = Math.floor(Number(c.cardid) / 10);
    if (types.has(type)) return 'same card type twice';
    types.add(type);
  }
  return null;
}

Handler.prototype.getAllDecks = function (msg, session, next) {
  next(null, { alldecks: collection.allDecks(collection.of(session)) });
};

function pushDecks(app, session, state) {
  players.push(app, session, 'onRemoteUserDeckChanged', { alldecks: collection.allDecks(state) });
}

// {deckid, deckcontent: card order ids}: the deck holds exactly those owned
// cards afterwards; the reply and the push carry every deck. A deck that breaks
// a rule is refused with a status other than "ok", as the client expects.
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
  const byOrder = new Map(state.cards.map((c) => [c.cardorderid, c]));
  if (ids.some((id) => !byOrder.has(id))) return next(null, { errcode: 500, errmsg: 'card not owned' });
  if (new Set(ids).size !== ids.length) return next(null, { errcode: 500, errmsg: 'card given twice' });
  const broken = brokenRule(ids.map((id) => byOrder.get(id)), account.of(session).level);
  if (broken) return next(null, { status: broken });
  deck.deckcontent = ids;
  next(null, { status: 'ok', alldecks: collection.allDecks(state) });
  pushDecks(this.app, session, state);
};

// {defaultDeckid}: that deck becomes the one default deck. A deck without cards
// cannot be the default one.
Handler.prototype.setDefaultDeck = function (msg, session, next) {
  const state = collection.of(session);
  const deck = state.decks.find((d) => d.deckid === Number(msg.defaultDeckid));
  if (!deck) return next(null, { errcode: 500, errmsg: 'no such deck' });
  if (deck.deckcontent.length === 0) return next(null, { status: 'empty deck' });
  const changed = !deck.isdefault;
  for (const d of state.decks) d.isdefault = d === deck;
  next(null, { status: changed ? 'update ok' : 'ok' });
  if (changed) pushDecks(this.app, session, state);
};

// The test route's look at a player's decks (/_test/decks): each deck with its order ids and the card ids
// they stand for, in deck order.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const fronts = app.getServersByType('connector') || [];
  const session = { uid: String(t.uid), frontendId: fronts.length ? fronts[0].id : undefined };
  const state = collection.of(session);
  const byOrder = new Map(state.cards.map((c) => [c.cardorderid, c]));
  const decks = collection.allDecks(state).map((d) => Object.assign(d, {
    cardids: d.deckcontent.map((id) => (byOrder.has(id) ? byOrder.get(id).cardid : null)),
  }));
  return { status: 200, body: { uid: String(t.uid), decks } };
}

module.exports.task = task;
