'use strict';
// The fragment exchange on the simulated server: the player's card fragments, the named cards on offer (plain
// and VIP) until the offers change every OFFER_MS on the back-end's clock or at a paid refresh, and composing a
// card from the offers of the table "fragment" (its rows: id, cardid (-1 a random S card, -2 a random A card),
// fragment, coin).
const players = require('./players');
const clock = require('./clock');
const tables = require('./tables');
const account = require('./account');
const collection = require('./collection');
const vip = require('./vip');
const { report } = require('../app/servers/main/handler/userAccountHandler');

const OFFER_MS = 4 * 3600000;
const PLAIN_OFFERS = 3;
const VIP_OFFERS = 1;
const RANDOM = { '-1': 5, '-2': 4 };

function rows() {
  const t = tables.get('fragment');
  return Array.isArray(t) ? t : [];
}

function named() {
  return rows().filter((r) => !(String(r.cardid) in RANDOM)).map((r) => Number(r.cardid));
}

function refreshPrice() {
  const row = (tables.get('xdata') || []).find((r) => r && r.id === 'fragDiamond');
  return row ? Number(row.cost) || 0 : 0;
}

// The named cards from position `turn` on, by turns: each change shows the next ones.
function draw(s) {
  const all = named();
  const pick = (n, from) => {
    const out = [];
    for (let i = 0; i < n && all.length > 0; i++) out.push(all[(from + i) % all.length]);
    return out;
  };
  s.cardlist = pick(PLAIN_OFFERS, s.turn * PLAIN_OFFERS);
  s.vip = pick(VIP_OFFERS, s.turn * PLAIN_OFFERS + PLAIN_OFFERS);
  s.turn += 1;
}

function state(session) {
  const s = players.area(session, 'fragment', () => ({ fragment: 0, cardlist: [], vip: [], endsAt: 0, turn: 0,
    composed: [], randomTurn: 0 }));
  if (s.endsAt <= clock.now()) {
    draw(s);
    s.endsAt = clock.now() + OFFER_MS;
  }
  return s;
}

// The VIP offers show to VIP players only.
function vipOffers(session, s) {
  return vip.levelOf(session) > 0 ? s.vip : [];
}

function info(session) {
  const s = state(session);
  return { fragmentInfo: s.fragment, cardlist: JSON.stringify(s.cardlist), vip: JSON.stringify(vipOffers(session, s)),
    leftTime: Math.max(0, s.endsAt - clock.now()) };
}

// The card a random row gives: the level-1 cards of its rarity, by turns.
function randomCard(s, rarity) {
  const cards = (tables.get('cardbase') || []).filter((r) => Number(r.rarity) === rarity && Number(r.level) === 1)
    .map((r) => Number(r.cardid)).sort((a, b) => a - b);
  if (cards.length === 0) return null;
  return cards[s.randomTurn++ % cards.length];
}

// {} -> {fragmentInfo, cardlist: JSON text of card ids, vip: JSON text of card ids, leftTime: ms}
function getUserFragmentAndCombineInfo(msg, session, next) {
  next(null, info(session));
}

// {id: the offer's id} -> {status: 200, cardid}: the fragments and coins go, the card joins the collection and the
// account's change is pushed. An id not on offer, too few fragments or coins -> {errcode, errmsg}.
function combineFragment(msg, session, next) {
  const s = state(session);
  const id = msg && msg.id !== undefined && msg.id !== null ? String(msg.id) : '';
  const row = rows().find((r) => String(r.id) === id);
  if (!row) return next(null, { errcode: 400, errmsg: '没有这个合成项' });
  const cardid = String(row.cardid);
  const offered = cardid in RANDOM || s.cardlist.includes(Number(cardid)) || vipOffers(session, s).includes(Number(cardid));
  if (!offered) return next(null, { errcode: 400, errmsg: '这张卡牌不在合成列表中' });
  const fragment = Number(row.fragment) || 0;
  const coin = Number(row.coin) || 0;
  if (s.fragment < fragment) return next(null, { errcode: 401, errmsg: '碎片不足' });
  const acc = account.of(session);
  if ((Number(acc.coin) || 0) < coin) return next(null, { errcode: 402, errmsg: '金币不足' });
  const given = cardid in RANDOM ? randomCard(s, RANDOM[cardid]) : Number(cardid);
  if (given === null) return next(null, { errcode: 500, errmsg: '没有可合成的卡牌' });
  const app = this && this.app;
  if (!collection.addCard(session, given, app)) return next(null, { errcode: 500, errmsg: '没有可合成的卡牌' });
  s.fragment -= fragment;
  s.composed.push({ id, cardid: given, fragment, coin });
  const changes = account.apply(session, { coin: (Number(acc.coin) || 0) - coin });
  next(null, { status: 200, cardid: given });
  if (app) account.pushChange(app, session, changes);
  report(session, account.view(session));
}

// {} -> {status: 200, cardlist, vip}: the price in diamonds goes and the next named cards are on offer; the
// countdown goes on. Too few diamonds -> {errcode, errmsg}.
function refreshCombineInfo(msg, session, next) {
  const s = state(session);
  const price = refreshPrice();
  const acc = account.of(session);
  if ((Number(acc.diamond) || 0) < price) return next(null, { errcode: 403, errmsg: '晶钻不足' });
  draw(s);
  const changes = account.apply(session, { diamond: (Number(acc.diamond) || 0) - price });
  next(null, { status: 200, cardlist: JSON.stringify(s.cardlist), vip: JSON.stringify(vipOffers(session, s)) });
  if (this && this.app) account.pushChange(this.app, session, changes);
  report(session, account.view(session));
}

// The test routes, asked through the master for a player by uid: fragmentRead (/_test/fragment) and fragmentSet
// (/_test/fragment/set?fragment=N[&left=MS]: the count becomes N, the offers change in MS). Both answer
// {uid, fragment, cardlist, vip, leftTime, composed: [{id, cardid, fragment, coin}], cards, accountInfo}.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const session = { uid: String(t.uid) };
  const q = t.query || {};
  const whole = (v) => (v !== undefined && v !== '' && Number.isInteger(Number(v)) && Number(v) >= 0 ? Number(v) : null);
  const s = state(session);
  if (t.kind === 'fragmentSet') {
    if (q.fragment !== undefined) {
      if (whole(q.fragment) === null) return { status: 400, body: { error: 'fragment needs a whole number of 0 or more' } };
      s.fragment = whole(q.fragment);
    }
    if (q.left !== undefined) {
      if (whole(q.left) === null) return { status: 400, body: { error: 'left needs a whole number of 0 or more' } };
      s.endsAt = clock.now() + whole(q.left);
    }
  } else if (t.kind !== 'fragmentRead') {
    return { status: 400, body: { error: 'unknown task' } };
  }
  return { status: 200, body: { uid: String(t.uid), fragment: s.fragment, cardlist: s.cardlist,
    vip: vipOffers(session, s), leftTime: Math.max(0, s.endsAt - clock.now()), composed: s.composed,
    cards: collection.of(session).cards.map((c) => c.cardid), accountInfo: account.view(session) } };
}

// The count shared with the decompose routes.
exports.countOf = (session) => state(session).fragment;
exports.add = (session, n) => {
  state(session).fragment += n;
};
exports.getUserFragmentAndCombineInfo = getUserFragmentAndCombineInfo;
exports.combineFragment = combineFragment;
exports.refreshCombineInfo = refreshCombineInfo;
exports.task = task;
exports.OFFER_MS = OFFER_MS;
