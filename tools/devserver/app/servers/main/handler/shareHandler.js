'use strict';
// Share and review rewards. The review request only records that the player
// reviewed; the demo grants nothing for it.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function share(session) {
  return players.area(session, 'share', () => ({ commented: 0 }));
}

Handler.prototype.queryCommentReward = function (msg, session, next) {
  share(session).commented += 1;
  next(null, { code: 200 });
};

// Test helper: how often the player asked for the review reward.
Handler.prototype._testCommentCount = function (msg, session, next) {
  next(null, { code: 200, commented: share(session).commented });
};
