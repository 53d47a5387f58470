'use strict';
// The player's achievements as the hero skill tree asks for them.
const achievements = require('../../../../game/achievements');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {code, achData: [{aid, dispatched}]}: every finished achievement, in the order finished;
// dispatched 1 once its reward was taken.
Handler.prototype.getUserAchievementInfo2 = function (msg, session, next) {
  const a = achievements.of(session);
  next(null, { code: 200, achData: a.unlocked.map((aid) => ({ aid, dispatched: a.dispatched.includes(aid) ? 1 : 0 })) });
};
