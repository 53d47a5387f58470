'use strict';
// A player's owned cards and decks on the simulated server, made from the demo
// card tables so that every stat the server sends agrees with the client's
// tables. A new player owns a starter collection, the hero card and four
// decks, the first of them the default one.
const tables = require('./tables');
const players = require('./players');

const HERO_CARD_ID = 1011;
// A new player's card capacity; each raise adds CAP_STEP for CAP_PRICE diamonds, up to CAP_MAX.
const START_CAP = 60;
const CAP_STEP = 50;
const CAP_PRICE = 100;
const CAP_MAX = 500;
const DECK_IDS = [1, 2, 3, 4];
// Card ids of the starter collection; the first eight make the default deck.
const STARTER = [2001, 2021, 2031, 2041, 2051, 2061, 2071, 30011, 2022, 80031, 100011, 100031];

function rowOf(cardid) {
  return (tables.get('cardbase') || []).find((r) => Number(r.cardid) === Number(cardid));
}

// The forms of the card's type as {cardid, awaken} pairs, in table order.
function typeForms(row) {
  return (tables.get('cardbase') || [])
    .filter((r) => r.cardtype === row.cardtype)
    .map((r) => ({ cardid: Number(r.cardid), awaken: Number(r.awaken) }));
}

function cardItem(uid, cardorderid, cardid) {
  const row = rowOf(cardid);
  if (!row) return null;
  return {
    uid: Number(uid), cardorderid, cardid: Number(cardid), exp: 0, vipcard: false,
    level: Number(row.level), groupid: Number(row.groupid), elementalid: Number(row.elementalid),
    rarity: Number(row.rarity), leadership: Number(row.leadership), power: Number(row.power),
    awaken: Number(row.awaken), cardtypeArr: typeForms(row),
  };
}

// The hero card has no row in the card table: its item carries its own stats.
function heroItem(uid, cardorderid) {
  return {
    uid: Number(uid), cardorderid, cardid: HERO_CARD_ID, exp: 0, vipcard: false,
    level: 1, cardmaxlevel: 5, groupid: 3, elementalid: 6, rarity: 5, leadership: 1, power: 1,
    skilleffecttype: 1, skillcond_1: 1, skillcond_2: 0, skilleffectvalue_1: 20, skilleffectvalue_2: 0,
    originpic: 'card_big_101_1.jpg', thumbnail: 'card_small_101_1.jpg', headpic: 'card_head_101_1.png',
  };
}

function start(uid) {
  const cards = [];
  let next = 101;
  cards.push(heroItem(uid, next++));
  for (const id of STARTER) {
    const item = cardItem(uid, next++, id);
    if (item) cards.push(item);
  }
  const firstEight = cards.filter((c) => c.cardid !== HERO_CARD_ID).slice(0, 8).map((c) => c.cardorderid);
  const decks = DECK_IDS.map((deckid) => ({
    uid: Number(uid), deckid, isdefault: deckid === 1, deckcontent: deckid === 1 ? firstEight : [],
  }));
  // everOwned: every card id the player has owned, in the order first owned (sold cards stay in it).
  return { cards, decks, cardcap: START_CAP, nextOrderId: next, everOwned: [...new Set(cards.map((c) => c.cardid))] };
}

// A card of the demo table joins the player's cards under the next order id; the item, or null for an unknown id.
// Once the player owns more cards than the cap, the push "onUserCardOverMaxNumber" {} follows (given the app).
function addCard(session, cardid, app, options = {}) {
  const state = players.area(session, 'cards', start);
  const item = cardItem(players.uidOf(session), state.nextOrderId, cardid);
  if (!item) return null;
  if (options.vip) item.vipcard = true;
  state.nextOrderId += 1;
  state.cards.push(item);
  if (!state.everOwned.includes(item.cardid)) state.everOwned.push(item.cardid);
  if (app && state.cards.length > state.cardcap) players.push(app, session, 'onUserCardOverMaxNumber', {});
  return item;
}

// The card type of an owned card: its table row's, the hero card's own (101, its id / 10 as for every card).
function typeOf(cardid) {
  const row = rowOf(cardid);
  return row && row.cardtype !== undefined ? String(row.cardtype) : String(Math.floor(Number(cardid) / 10));
}

// Coin for selling one card, by rarity.
const SELL_PRICE = { 1: 500, 2: 1000, 3: 1500, 4: 3000, 5: 5000 };
function sellPrice(card) {
  return SELL_PRICE[Number(card.rarity)] || 0;
}

// Why the cards of these order ids may not be sold (the first refusal), or null; a repeated id is refused too.
function saleRefusal(state, orderIds) {
  const seen = new Set();
  for (const id of orderIds) {
    const card = state.cards.find((c) => c.cardorderid === Number(id));
    if (!card || seen.has(card.cardorderid)) return 'unknown card';
    seen.add(card.cardorderid);
    if (card.cardid === HERO_CARD_ID) return 'hero card';
    if (state.decks.some((d) => d.deckcontent.includes(card.cardorderid))) return 'card in deck';
    if (card.vipcard) return 'vip card';
  }
  return null;
}

// Removes the cards of these order ids (checked with saleRefusal first); the coin they are worth.
function removeCards(state, orderIds) {
  const ids = new Set(orderIds.map(Number));
  const sold = state.cards.filter((c) => ids.has(c.cardorderid));
  state.cards = state.cards.filter((c) => !ids.has(c.cardorderid));
  return sold.reduce((sum, c) => sum + sellPrice(c), 0);
}

// {"<cardtype>": [card ids of that type ever owned, in the order first owned]}
function handbook(state) {
  const ids = state.everOwned.slice();
  for (const c of state.cards) if (!ids.includes(c.cardid)) ids.push(c.cardid);
  const byType = {};
  for (const id of ids) (byType[typeOf(id)] = byType[typeOf(id)] || []).push(id);
  return byType;
}

exports.HERO_CARD_ID = HERO_CARD_ID;
exports.addCard = addCard;
exports.START_CAP = START_CAP;
exports.CAP_STEP = CAP_STEP;
exports.CAP_PRICE = CAP_PRICE;
exports.CAP_MAX = CAP_MAX;
exports.sellPrice = sellPrice;
exports.saleRefusal = saleRefusal;
exports.removeCards = removeCards;
exports.handbook = handbook;
exports.DECK_IDS = DECK_IDS;
exports.of = (session) => players.area(session, 'cards', start);

// The decks as the client reads them; contents are copies.
exports.allDecks = (state) => state.decks.map((d) => Object.assign({}, d, { deckcontent: d.deckcontent.slice() }));
