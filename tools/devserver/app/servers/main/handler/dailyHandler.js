'use strict';
// Bounty tasks (game/daily.js): a player is handed the first task once; later asks give no new ones. The
// world map's tutorial publishes the knight task (21), done by the first win of story level 1-1 after it.
const daily = require('../../../../game/daily');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {code, newTasks: task records given since the last ask}
Handler.prototype.getTasks = function (msg, session, next) {
  next(null, { code: 200, newTasks: daily.newTasks(session) });
};

// {} -> {code, task: the knight task {taskid: 21, orderid, progress, now, deadline}}; published once.
Handler.prototype.publishQISHITask = function (msg, session, next) {
  next(null, { code: 200, task: daily.publishKnight(session) });
};
