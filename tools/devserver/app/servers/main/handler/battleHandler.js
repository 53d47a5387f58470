'use strict';
// A single duel against the computer, made on request ("CModuleBattleSingle"); the duel lives on the battle back-end.
const singleDuel = require('../../../../game/singleDuel');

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
