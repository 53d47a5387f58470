'use strict';
// A single duel against the computer, made on request ("CModuleBattleSingle"; the duel lives on the battle back-end),
// and the day's free fights of the hall.
const singleDuel = require('../../../../game/singleDuel');
const pvp = require('../../../../game/pvp');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {code: 200, duelid}; the client then enters the battle and fetches the duel.
Handler.prototype.createSingleDuel = function (msg, session, next) {
  singleDuel.create(this.app, session, null, (r) => next(null, r.errcode ? r : { code: 200, duelid: r.duelid }));
};

// {} -> {code: 200, num, total}: today's free fights (game/pvp.js); "hall.freeIntroChange" follows each change.
Handler.prototype.getFreeBattleTimes = function (msg, session, next) {
  next(null, Object.assign({ code: 200 }, pvp.freeTimes(session)));
};
