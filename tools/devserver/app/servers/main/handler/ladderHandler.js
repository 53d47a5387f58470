'use strict';
// The player's ladder standing, kept per player; changes made through the
// test route reach the player as the push "hall.ladderIntroChange".
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function score(session) {
  return players.area(session, 'ladder', () => ({ score: 1000, rank: 120, ladderBadge: 1, wintimes: 0, losetimes: 0 }));
}

// The profile shows the standing's badge and score.
module.exports.standing = score;

Handler.prototype.getMyScore = function (msg, session, next) {
  next(null, Object.assign({ code: 200 }, score(session)));
};

// Test helper: the given keys are merged into the standing and pushed as they are.
Handler.prototype._testSetScore = function (msg, session, next) {
  const changes = Object.assign({}, msg);
  delete changes.__route__;  // added by the framework
  Object.assign(score(session), changes);
  next(null, Object.assign({ code: 200 }, score(session)));
  players.push(this.app, session, 'hall.ladderIntroChange', changes);
};
