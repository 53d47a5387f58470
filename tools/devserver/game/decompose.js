'use strict';
// Decomposing on the simulated server: an A or S card (rarity 4 or 5) of the player's, outside every deck and
// neither the hero card nor a VIP card, is broken into the card fragments that the table "decompose" gives for
// its rarity. The player's fragment count lives here.
const tables = require('./tables');
const collection = require('./collection');
const players = require('./players');
const fragment = require('./fragment');

const HERO_TYPE = 101;
const num = (v) => (Number.isFinite(Number(v)) ? Number(v) : 0);

// {count: the player's fragments (the exchange's count, one for both), decomposed: [{cardorderid, cardid, rarity,
// fragment}] in order}.
function of(session) {
  const f = players.area(session, 'fragments', () => ({ decomposed: [] }));
  return { get count() { return fragment.countOf(session); }, decomposed: f.decomposed };
}

// The fragments one card of that rarity gives; 0 when the table has no row for it.
function yieldOf(rarity) {
  const row = (tables.get('decompose') || []).find((r) => num(r.rarity) === num(rarity));
  return row ? Math.max(0, Math.floor(num(row.fragment))) : 0;
}

function typeOf(cardid) {
  const row = (tables.get('cardbase') || []).find((r) => num(r.cardid) === num(cardid));
  return row ? num(row.cardtype) : 0;
}

// Why this card may not be decomposed, as {errcode, errmsg}, or null.
function refusal(state, cardOid) {
  const card = (cardOid !== null && cardOid !== undefined && cardOid !== '')
    && state.cards.find((c) => c.cardorderid === Number(cardOid));
  if (!card) return { errcode: 201, errmsg: '没有这张卡牌' };
  if (card.cardid === collection.HERO_CARD_ID || typeOf(card.cardid) === HERO_TYPE) {
    return { errcode: 202, errmsg: '主角卡不能分解' };
  }
  if (card.vipcard) return { errcode: 202, errmsg: 'VIP卡牌不能分解' };
  if (state.decks.some((d) => d.deckcontent.includes(card.cardorderid))) {
    return { errcode: 203, errmsg: '卡组中的卡牌不能分解' };
  }
  if (num(card.rarity) < 4 || yieldOf(card.rarity) === 0) return { errcode: 204, errmsg: '只有A级和S级卡牌可以分解' };
  return null;
}

// "main.cardHandler.getUserFragmentInfo" {} -> {fragmentInfo: the fragment count}.
exports.getUserFragmentInfo = function (msg, session, next) {
  next(null, { fragmentInfo: of(session).count });
};

// "main.cardHandler.decompose" {cardOid} -> {status: 200, fragment: gained, fragmentInfo: the new count}: the card
// goes and its fragments are credited. Refusals change nothing: 201 unknown card, 202 the hero card or a VIP card,
// 203 a card in a deck, 204 a card below rarity 4.
exports.decompose = function (msg, session, next) {
  const state = collection.of(session);
  const oid = msg && msg.cardOid;
  const refused = refusal(state, oid);
  if (refused) return next(null, refused);
  const card = state.cards.find((c) => c.cardorderid === Number(oid));
  const gain = yieldOf(card.rarity);
  collection.removeCards(state, [card.cardorderid]);
  const f = of(session);
  fragment.add(session, gain);
  f.decomposed.push({ cardorderid: card.cardorderid, cardid: card.cardid, rarity: num(card.rarity), fragment: gain });
  next(null, { status: 200, fragment: gain, fragmentInfo: f.count });
};

// The test task "cardsDecompose" (/_test/decompose[?fragments=N]): the count becomes N when given; answers
// {uid, fragments, decomposed, count: cards owned}.
exports.task = function (session, q) {
  const f = of(session);
  if (q.fragments !== undefined) {
    const n = Number(q.fragments);
    if (q.fragments === '' || !Number.isInteger(n) || n < 0) {
      return { status: 400, body: { error: 'fragments needs a whole number of 0 or more' } };
    }
    fragment.add(session, n - fragment.countOf(session));
  }
  return { status: 200, body: { uid: String(session.uid), fragments: f.count, decomposed: f.decomposed,
    count: collection.of(session).cards.length } };
};

exports.of = of;
exports.yieldOf = yieldOf;
exports.refusal = refusal;
