'use strict';
// The card draw a won story or tower duel grants: three entries lie face
// down; the player turns them one at a time, the first of an award for free
// and every further one for a rising diamond cost. Entries are card ids of
// the demo card table or reward strings ("coin:500"); a drawn card joins the
// player's cards, a drawn reward the account. The award waits until the
// client says the draw is over.
const players = require('./players');
const account = require('./account');
const collection = require('./collection');
const tables = require('./tables');

const POSITIONS = 3;
// The cost of the n-th draw of an award (n from 1).
const COSTS = [0, 20, 50];
const COIN_ENTRY = 'coin:500';

function state(session) {
  return players.area(session, 'towerAward', () => ({ hasAward: false, granted: 0, award: null }));
}

// The card ids a draw may give: every card of the demo table, in table order.
function cardPool() {
  return (tables.get('cardbase') || []).map((r) => Number(r.cardid)).filter((id) => Number.isFinite(id) && id > 0);
}

// The entries of the k-th award of a player (from 0): cards spread over the table, every second award with coins.
function entriesFor(k) {
  const pool = cardPool();
  const entries = [];
  for (let i = 0; i < POSITIONS; i++) entries.push(pool.length ? pool[(k * 7 + i * 11) % pool.length] : COIN_ENTRY);
  if (k % 2 === 1) entries[1] = COIN_ENTRY;
  return entries;
}

// A new award waits (replacing one not completed).
function grant(session) {
  const s = state(session);
  s.award = { entries: entriesFor(s.granted), cards: new Array(POSITIONS).fill(0), drawn: [] };
  s.granted += 1;
  s.hasAward = true;
  return s.award;
}

function costOf(n) {
  return COSTS[Math.min(n, COSTS.length) - 1];
}

// Books a drawn entry: a card joins the collection, coins the account (the changed keys, or null).
function book(app, session, entry) {
  if (typeof entry === 'string') {
    const m = /^coin.(\d+)$/.exec(entry);
    if (!m) return null;
    const a = account.of(session);
    return account.apply(session, { coin: (Number(a.coin) || 0) + Number(m[1]) });
  }
  collection.addCard(session, entry, app);
  return null;
}

// {index 1..3} -> {code, cards: [drawn, the entries drawn before, those still face down], diamond: the next cost}
function draw(app, session, index) {
  const s = state(session);
  const award = s.hasAward ? s.award || grant(session) : null;
  if (!award) return { errcode: 500, errmsg: '没有可以翻开的卡牌' };
  const p = Number(index) - 1;
  if (!Number.isInteger(p) || p < 0 || p >= POSITIONS) return { errcode: 400, errmsg: '位置不对' };
  if (award.cards[p] !== 0) return { errcode: 500, errmsg: '这张卡已经翻开了' };
  const n = award.drawn.length + 1;
  if (n > POSITIONS) return { errcode: 500, errmsg: '没有可以翻开的卡牌' };
  const cost = costOf(n);
  const a = account.of(session);
  if ((Number(a.diamond) || 0) < cost) return { errcode: 2002, errmsg: '晶钻不足' };
  const entry = award.entries[n - 1];
  award.cards[p] = entry;
  const before = award.drawn.slice();
  award.drawn.push(entry);
  const changes = {};
  if (cost > 0) Object.assign(changes, account.apply(session, { diamond: (Number(a.diamond) || 0) - cost }));
  const booked = book(app, session, entry);
  if (booked) Object.assign(changes, booked);
  if (Object.keys(changes).length) account.pushChange(app, session, changes);
  const cards = [entry].concat(before, award.entries.slice(n)).slice(0, POSITIONS);
  return { code: 200, cards, diamond: n < POSITIONS ? costOf(n + 1) : 0 };
}

exports.POSITIONS = POSITIONS;
exports.COSTS = COSTS;
exports.state = state;
exports.grant = grant;
exports.draw = draw;
// One entry per position, 0 where nothing was drawn.
exports.drawn = (session) => {
  const s = state(session);
  return s.hasAward && s.award ? s.award.cards.slice() : new Array(POSITIONS).fill(0);
};
exports.complete = (session) => {
  const s = state(session);
  s.hasAward = false;
  s.award = null;
};
exports.setAward = (session, has) => {
  if (has) {
    if (!state(session).hasAward) grant(session);
  } else {
    exports.complete(session);
  }
};
