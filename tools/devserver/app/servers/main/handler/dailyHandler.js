'use strict';
// Bounty tasks: a player is handed the first task once; later asks give no new ones.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

const DAY_MS = 24 * 3600 * 1000;

function tasks(session) {
  return players.area(session, 'daily', () => ({ handedOut: false, current: [], nextOrder: 1 }));
}

// {} -> {code, newTasks: task records given since the last ask}
Handler.prototype.getTasks = function (msg, session, next) {
  const t = tasks(session);
  const newTasks = [];
  if (!t.handedOut) {
    t.handedOut = true;
    const now = new Date();
    newTasks.push({ taskid: 1, orderid: t.nextOrder++, progress: 0, now: now.toISOString(),
      deadline: new Date(now.getTime() + DAY_MS).toISOString() });
    t.current.push(...newTasks);
  }
  next(null, { code: 200, newTasks });
};
