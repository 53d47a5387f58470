'use strict';
// Card levelling on the simulated server: a card eats other owned cards for exp, with the exp and level rules
// of the demo tables "cardbase", "cardLevelup" and "xdata", and pays coinCoeff coins per exp eaten.
const tables = require('./tables');
const collection = require('./collection');

const HERO_TYPE = 101;

const num = (v) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const rowOf = (cardid) => (tables.get('cardbase') || []).find((r) => num(r.cardid) === num(cardid));
const levelRow = (rarity) => (tables.get('cardLevelup') || []).find((r) => num(r.rarity) === num(rarity));

// The exp needed to go from this level to the next, for a rarity.
function need(rarity, level) {
  const row = levelRow(rarity);
  return row ? num(row['level' + level]) : 0;
}

// The next form of the card's type (level + 1, not awakened), or undefined.
function nextForm(row) {
  return (tables.get('cardbase') || []).find((r) => r.cardtype === row.cardtype
    && num(r.level) === num(row.level) + 1 && num(r.awaken) === 0);
}

function maxLevel(row) {
  return (tables.get('cardbase') || []).filter((r) => r.cardtype === row.cardtype)
    .reduce((m, r) => Math.max(m, num(r.level)), 0);
}

// The exp a material brings: an exp card (group 0) its "xdata" expAdd alone; any other card its own exp plus
// every requirement below its level, plus its rarity's gain.
function materialExp(card) {
  const row = rowOf(card.cardid);
  if (!row) return 0;
  if (num(row.groupid) === 0) {
    const x = (tables.get('xdata') || []).find((r) => String(r.id) === String(card.cardid));
    return x ? num(x.expAdd) : 0;
  }
  let exp = num(card.exp);
  for (let l = 1; l < num(row.level); l++) exp += need(row.rarity, l);
  const lr = levelRow(row.rarity);
  return exp + (lr ? num(lr.gain) : 0);
}

// Walks the level chain from the card with exp added: {cardid, level, exp}. A card that reaches its type's
// highest level keeps the last requirement as its exp, as the client's preview shows it.
function grow(card, expAdd) {
  let row = rowOf(card.cardid);
  const cap = maxLevel(row);
  let exp = num(card.exp) + expAdd;
  let required = num(row.level) >= cap ? Infinity : need(row.rarity, num(row.level));
  while (exp >= required) {
    const next = nextForm(row);
    if (!next) break;
    row = next;
    if (num(row.level) >= cap) { exp = required; break; }
    exp -= required;
    required = need(row.rarity, num(row.level));
  }
  return { cardid: num(row.cardid), level: num(row.level), exp };
}

// Why this upgrade may not be done, as {errcode, errmsg}, or null.
function refusal(state, cardOid, costOids) {
  const card = state.cards.find((c) => c.cardorderid === num(cardOid));
  if (!card || !rowOf(card.cardid)) return { errcode: 201, errmsg: '没有这张卡牌' };
  if (!Array.isArray(costOids) || costOids.length === 0) return { errcode: 202, errmsg: '没有选择材料' };
  const seen = new Set();
  for (const oid of costOids) {
    const m = state.cards.find((c) => c.cardorderid === num(oid));
    if (!m || seen.has(m.cardorderid) || m.cardorderid === card.cardorderid) return { errcode: 202, errmsg: '材料无效' };
    seen.add(m.cardorderid);
    const row = rowOf(m.cardid);
    if (!row || num(row.cardtype) === HERO_TYPE || m.cardid === collection.HERO_CARD_ID || m.vipcard
      || state.decks.some((d) => d.deckcontent.includes(m.cardorderid))) {
      return { errcode: 202, errmsg: '材料无效' };
    }
  }
  return null;
}

exports.materialExp = materialExp;
exports.grow = grow;
exports.refusal = refusal;
exports.rowOf = rowOf;
exports.coinCoeff = (rarity) => { const r = levelRow(rarity); return r ? num(r.coincoeff) : 0; };

// "main.cardHandler.tryUpgradeCard" {cardOid, costCardsOid: order ids} -> {expNew, cardIdNew, cardLevelNew}: the
// materials go, the coin cost is taken and "onRemoteUserAccountChanged" tells the new coin. Refusals:
// 201 unknown card, 202 a bad material list (hero, VIP, deck member, the card itself, unknown or repeated),
// 203 not enough coin.
exports.tryUpgradeCard = function (msg, session, next) {
  const account = require('./account');
  const { report } = require('../app/servers/main/handler/userAccountHandler');
  const state = collection.of(session);
  const m = msg || {};
  const refused = refusal(state, m.cardOid, m.costCardsOid);
  if (refused) return next(null, refused);
  const card = state.cards.find((c) => c.cardorderid === num(m.cardOid));
  const costs = m.costCardsOid.map((oid) => state.cards.find((c) => c.cardorderid === num(oid)));
  const expAdd = costs.reduce((sum, c) => sum + materialExp(c), 0);
  const price = Math.floor(expAdd * exports.coinCoeff(rowOf(card.cardid).rarity));
  const coin = num(account.of(session).coin);
  if (price > coin) return next(null, { errcode: 203, errmsg: '金币不足' });
  const grown = grow(card, expAdd);
  const row = rowOf(grown.cardid);
  Object.assign(card, {
    cardid: grown.cardid, level: grown.level, exp: grown.exp, rarity: num(row.rarity),
    leadership: num(row.leadership), power: num(row.power), awaken: num(row.awaken),
  });
  collection.removeCards(state, costs.map((c) => c.cardorderid));
  const changes = account.apply(session, { coin: coin - price });
  next(null, { expNew: grown.exp, cardIdNew: grown.cardid, cardLevelNew: grown.level });
  account.pushChange(this.app, session, changes);
  report(session, account.view(session));
};
