'use strict';
// Story progress: per player, one record per reached level, ordered by chapter and level.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// A new player has reached chapter 1, level 1, with no difficulty passed.
function state(session) {
  return players.area(session, 'story', () => ({
    progress: [{ mapStageId: 1, stageLevelId: 1, passHardType: 0, isFirstLoad: 1 }],
  }));
}

Handler.prototype.getProgress = function (msg, session, next) {
  next(null, { code: 200, progress: state(session).progress.map((r) => Object.assign({}, r)) });
};

// The daily map award: granted once per day (local date of the server); the reply says whether it came now.
Handler.prototype.getDailyAward = function (msg, session, next) {
  const s = players.area(session, 'dailyAward', () => ({ lastDay: null, coin: 100 }));
  const today = new Date().toDateString();
  const granted = s.lastDay !== today;
  s.lastDay = today;
  next(null, { code: 200, granted, award: granted ? { coin: s.coin } : null });
};
