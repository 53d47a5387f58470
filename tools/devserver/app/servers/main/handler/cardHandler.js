'use strict';
const account = require('../../../../game/account');
const collection = require('../../../../game/collection');
const players = require('../../../../game/players');
const { report } = require('./userAccountHandler');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} in; {allcards: the player's owned cards, cardcap} out.
Handler.prototype.getAllCards = function (msg, session, next) {
  const state = collection.of(session);
  next(null, { allcards: state.cards.map((c) => JSON.parse(JSON.stringify(c))), cardcap: state.cardcap });
};

// {sellCards: order ids} -> {status: "ok"}: the cards go, their coin (by rarity) joins the account and the push
// "onRemoteUserAccountChanged" tells the new coin. The hero card, a deck member, a VIP card or an id not owned
// (or given twice) sells nothing -> {status: the refusal}; no list of ids -> {errcode: 400, errmsg}.
Handler.prototype.sellUserCards = function (msg, session, next) {
  const ids = msg && msg.sellCards;
  const orderId = (id) => (typeof id === 'number' || (typeof id === 'string' && id.trim() !== ''))
    && Number.isInteger(Number(id));
  if (!Array.isArray(ids) || ids.length === 0 || !ids.every(orderId)) {
    return next(null, { errcode: 400, errmsg: '没有要出售的卡牌' });
  }
  const state = collection.of(session);
  const refusal = collection.saleRefusal(state, ids);
  if (refusal) return next(null, { status: refusal });
  const coin = collection.removeCards(state, ids);
  const changes = account.apply(session, { coin: (Number(account.of(session).coin) || 0) + coin });
  next(null, { status: 'ok' });
  account.pushChange(this.app, session, changes);
  report(session, account.view(session));
};

// {} -> {cap}: the card capacity grows by 50 (to at most 500) for 100 diamonds, and the push
// "onRemoteUserAccountChanged" tells the new diamond count. Fewer than 100 diamonds -> {errcode: 2002};
// a capacity of 500 or more -> {errcode: 3001}.
Handler.prototype.enhanceCardCapacity = function (msg, session, next) {
  const state = collection.of(session);
  if (state.cardcap >= collection.CAP_MAX) return next(null, { errcode: 3001, errmsg: '卡牌容量已达上限' });
  const diamond = Number(account.of(session).diamond) || 0;
  if (diamond < collection.CAP_PRICE) return next(null, { errcode: 2002, errmsg: '钻石不足' });
  state.cardcap = Math.min(state.cardcap + collection.CAP_STEP, collection.CAP_MAX);
  const changes = account.apply(session, { diamond: diamond - collection.CAP_PRICE });
  next(null, { cap: state.cardcap });
  account.pushChange(this.app, session, changes);
  report(session, account.view(session));
};

// Levelling a card by eating others: game/upgrade.js.
Handler.prototype.tryUpgradeCard = require('../../../../game/upgrade').tryUpgradeCard;
// Awakening a card by eating one of its faction and rarity: game/awaken.js.
Handler.prototype.tryAwakenCard = require('../../../../game/awaken').tryAwakenCard;
// Breaking A and S cards into fragments: game/decompose.js.
Handler.prototype.getUserFragmentInfo = require('../../../../game/decompose').getUserFragmentInfo;
Handler.prototype.decompose = require('../../../../game/decompose').decompose;

// The fragment exchange (game/fragment.js).
const fragment = require('../../../../game/fragment');
Handler.prototype.getUserFragmentAndCombineInfo = fragment.getUserFragmentAndCombineInfo;
Handler.prototype.combineFragment = fragment.combineFragment;
Handler.prototype.refreshCombineInfo = fragment.refreshCombineInfo;

Handler.prototype.echo = function (msg, session, next) {
  const echo = Object.assign({}, msg);
  delete echo.__route__;  // added by the framework
  next(null, { code: 200, echo });
};

// Card-use statistics: the client's daily upload of how often each owned card
// went into a duel. Totals are kept per player; the "_test" route makes the
// uploads fail (to check that the client keeps its counts) and shows what arrived.
const statPlayers = require('../../../../game/players');

function cardStats(session) {
  return statPlayers.area(session, 'cardStatistics', () => ({ fail: false, attempts: 0, totals: {}, uploads: [] }));
}

Handler.prototype.updateCardStatsticInfo = function (msg, session, next) {
  const s = cardStats(session);
  s.attempts += 1;
  const ids = msg && msg.cardorderids;
  const times = msg && msg.usedtimes;
  if (!Array.isArray(ids) || !Array.isArray(times) || ids.length !== times.length) {
    next(null, { errcode: 400, errmsg: '统计数据格式错误' });
    return;
  }
  if (s.fail) {
    next(null, { errcode: 500, errmsg: '统计服务暂不可用' });
    return;
  }
  ids.forEach((id, i) => {
    const n = Number(times[i]) || 0;
    s.totals[String(id)] = (s.totals[String(id)] || 0) + n;
  });
  s.uploads.push({ cardorderids: ids.map(String), usedtimes: times.slice() });
  next(null, { code: 200 });
};

// {fail?: boolean} -> {code, fail, attempts, totals, uploads}
Handler.prototype._testCardStatistics = function (msg, session, next) {
  const s = cardStats(session);
  if (msg && typeof msg.fail === 'boolean') s.fail = msg.fail;
  next(null, { code: 200, fail: s.fail, attempts: s.attempts, totals: s.totals, uploads: s.uploads });
};

// The test routes, asked through the master (game/story.js serve) for a player by uid:
//   cardsAdd (/_test/cards/add?cardid=C&count=N&vip=1&level=L): N cards of id C join through collection.addCard (so the
//     over-capacity push fires as for a reward), with level L in their records when given; cardsCap (/_test/cards/cap?cap=N): the capacity becomes N;
//   cardsList (/_test/cards): {uid, cards: the owned cards, accountInfo} instead;
//   cardsAccount (/_test/account/set?coin=N&diamond=N): the account takes them and the player is told.
// Each answers {uid, count: cards owned, cardcap, accountInfo}; a bad value -> HTTP 400 {error}.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const fronts = app.getServersByType('connector') || [];
  const session = { uid: String(t.uid), frontendId: fronts.length ? fronts[0].id : undefined };
  const q = t.query || {};
  const whole = (v) => (v !== undefined && v !== '' && Number.isInteger(Number(v)) && Number(v) >= 0
    ? Number(v) : null);
  const state = collection.of(session);
  if (t.kind === 'cardsAdd') {
    const count = q.count === undefined ? 1 : whole(q.count);
    if (count === null || count < 1 || count > 500) return { status: 400, body: { error: 'count needs 1 to 500' } };
    const level = q.level === undefined ? null : whole(q.level);
    if (q.level !== undefined && (level === null || level < 1)) {
      return { status: 400, body: { error: 'level needs a whole number of 1 or more' } };
    }
    for (let i = 0; i < count; i++) {
      const item = collection.addCard(session, q.cardid, app, { vip: q.vip === '1' });
      if (!item) return { status: 400, body: { error: 'no card ' + q.cardid + ' in the card table' } };
      if (level !== null) item.level = level;
    }
  } else if (t.kind === 'cardsDecompose') {
    return require('../../../../game/decompose').task(session, q);
  } else if (t.kind === 'cardsList') {
    return { status: 200, body: { uid: String(t.uid), cards: state.cards, accountInfo: account.view(session) } };
  } else if (t.kind === 'cardsCap') {
    const cap = whole(q.cap);
    if (cap === null) return { status: 400, body: { error: 'cap needs a whole number of 0 or more' } };
    state.cardcap = cap;
  } else if (t.kind === 'cardsAccount') {
    const changes = {};
    for (const k of ['coin', 'diamond']) {
      if (q[k] === undefined) continue;
      if (whole(q[k]) === null) return { status: 400, body: { error: k + ' needs a whole number of 0 or more' } };
      changes[k] = whole(q[k]);
    }
    account.pushChange(app, session, account.apply(session, changes));
    report(session, account.view(session));
  } else {
    return { status: 400, body: { error: 'unknown task' } };
  }
  return { status: 200, body: { uid: String(t.uid), count: state.cards.length, cardcap: state.cardcap,
    accountInfo: account.view(session) } };
}

module.exports.task = task;
