'use strict';
// The fragment exchange's test questions (its routes stand in cardHandler, where the client asks them).
module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

module.exports.task = require('../../../../game/fragment').task;
