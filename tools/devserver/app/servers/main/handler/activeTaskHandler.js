'use strict';
// Activity tasks: the day's set is made on the first ask; the reply is only a success.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.initTasks = function (msg, session, next) {
  const s = players.area(session, 'activeTasks', () => ({ inits: 0 }));
  s.inits += 1;
  next(null, { code: 200 });
};
