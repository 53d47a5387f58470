'use strict';
// A player's owned cards and decks on the simulated server, made from the demo
// card tables so that every stat the server sends agrees with the client's
// tables. A new player owns a starter collection, the hero card and four
// decks, the first of them the default one.
const tables = require('./tables');
const players = require('./players');

const HERO_CARD_ID = 1011;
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
  return { cards, decks, cardcap: 60, nextOrderId: next };
}

// A card of the demo table joins the player's cards under the next order id; the item, or null for an unknown id.
function addCard(session, cardid) {
  const state = players.area(session, 'cards', start);
  const item = cardItem(players.uidOf(session), state.nextOrderId, cardid);
  if (!item) return null;
  state.nextOrderId += 1;
  state.cards.push(item);
  return item;
}

exports.HERO_CARD_ID = HERO_CARD_ID;
exports.addCard = addCard;
exports.DECK_IDS = DECK_IDS;
exports.of = (session) => players.area(session, 'cards', start);

// The decks as the client reads them; contents are copies.
exports.allDecks = (state) => state.decks.map((d) => Object.assign({}, d, { deckcontent: d.deckcontent.slice() }));
