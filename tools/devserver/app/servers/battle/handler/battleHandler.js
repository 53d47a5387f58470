'use strict';
module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.getDuel = function (msg, session, next) {
  next(null, { code: 200, duel: { id: 1, round: 0, players: [] } });
};
