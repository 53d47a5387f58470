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
