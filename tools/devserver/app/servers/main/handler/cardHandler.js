'use strict';
const collection = require('../../../../game/collection');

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
