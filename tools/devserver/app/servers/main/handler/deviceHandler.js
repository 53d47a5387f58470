'use strict';
// The device report the client sends after every connector enter, kept per player.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.updateDeviceInfo = function (msg, session, next) {
  const device = players.area(session, 'device', () => ({ reports: [] }));
  const report = Object.assign({}, msg);
  delete report.__route__;  // added by the framework
  device.reports.push(report);
  next(null, { code: 200 });
};

// Test helper: the reports received from this player, oldest first.
Handler.prototype._testReports = function (msg, session, next) {
  next(null, { code: 200, reports: players.area(session, 'device', () => ({ reports: [] })).reports });
};
