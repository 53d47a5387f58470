'use strict';
// Card awakening on the simulated server: a card standing at the top of its ordinary forms turns into its type's
// awakened form by eating one owned card of its faction and rarity, for the "awakencoin" of its rarity in the
// demo table "cardLevelup".
const tables = require('./tables');
const collection = require('./collection');
const upgrade = require('./upgrade');

const HERO_TYPE = 101;

const num = (v) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const rowOf = upgrade.rowOf;

// The first form of the card's type whose "awaken" is not 0, or undefined.
function awakenedForm(row) {
  return (tables.get('cardbase') || []).find((r) => r.cardtype === row.cardtype && num(r.awaken) !== 0);
}

// Whether an ordinary form of the type stands one level above this row.
function hasNextForm(row) {
  return (tables.get('cardbase') || []).some((r) => r.cardtype === row.cardtype
    && num(r.level) === num(row.level) + 1 && num(r.awaken) === 0);
}

function price(row) {
  const lr = (tables.get('cardLevelup') || []).find((r) => num(r.rarity) === num(row.rarity));
  return lr ? Math.max(0, Math.floor(num(lr.awakencoin))) : 0;
}

// Why this awakening may not be done, as {errcode, errmsg}, or null.
function refusal(state, cardOid, costOid) {
  const card = state.cards.find((c) => c.cardorderid === num(cardOid));
  const row = card && rowOf(card.cardid);
  if (!row) return { errcode: 201, errmsg: '没有这张卡牌' };
  if (num(row.awaken) !== 0 || !awakenedForm(row) || hasNextForm(row)) return { errcode: 204, errmsg: '这张卡牌不能觉醒' };
  const m = state.cards.find((c) => c.cardorderid === num(costOid));
  const mrow = m && rowOf(m.cardid);
  if (!mrow || m.cardorderid === card.cardorderid || num(mrow.cardtype) === HERO_TYPE
    || m.cardid === collection.HERO_CARD_ID || m.vipcard
    || state.decks.some((d) => d.deckcontent.includes(m.cardorderid))
    || num(mrow.groupid) !== num(row.groupid) || num(mrow.rarity) !== num(row.rarity)) {
    return { errcode: 202, errmsg: '材料无效' };
  }
  return null;
}

exports.refusal = refusal;
exports.price = price;

// "main.cardHandler.tryAwakenCard" {cardOid, costCardOid} -> {cardIdNew}: the material goes, the price is taken,
// the card becomes its awakened form and "onRemoteUserAccountChanged" tells the new coin. Refusals change
// nothing: 201 unknown card, 204 a card that cannot be awakened (awakened already, no awakened form, or below the
// top of its ordinary forms), 202 a bad material (unknown, the card itself, hero, VIP, in a deck, another faction
// or rarity), 203 not enough coin.
exports.tryAwakenCard = function (msg, session, next) {
  const account = require('./account');
  const { report } = require('../app/servers/main/handler/userAccountHandler');
  const state = collection.of(session);
  const m = msg || {};
  const refused = refusal(state, m.cardOid, m.costCardOid);
  if (refused) return next(null, refused);
  const card = state.cards.find((c) => c.cardorderid === num(m.cardOid));
  const row = rowOf(card.cardid);
  const cost = price(row);
  const coin = num(account.of(session).coin);
  if (cost > coin) return next(null, { errcode: 203, errmsg: '金币不足' });
  const form = awakenedForm(row);
  Object.assign(card, {
    cardid: num(form.cardid), level: num(form.level), exp: 0, rarity: num(form.rarity),
    leadership: num(form.leadership), power: num(form.power), awaken: num(form.awaken),
  });
  collection.removeCards(state, [num(m.costCardOid)]);
  const changes = account.apply(session, { coin: coin - cost });
  next(null, { cardIdNew: card.cardid });
  account.pushChange(this.app, session, changes);
  report(session, account.view(session));
};
