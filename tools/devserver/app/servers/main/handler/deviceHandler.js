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
  const device = players.area(session, 'device', () => ({ reports: [] }));
  next(null, { code: 200, reports: device.reports, getuiClientId: device.getuiClientId || null,
    getuiMaps: device.getuiMaps || 0 });
};

// The push service's client id of the player's device: {clientId} -> {code: 200}, kept (the last wins).
Handler.prototype.mapGetui = function (msg, session, next) {
  const device = players.area(session, 'device', () => ({ reports: [] }));
  if (typeof msg.clientId !== 'string' || msg.clientId === '') {
    return next(null, { errcode: 400, errmsg: 'clientId missing' });
  }
  device.getuiClientId = msg.clientId;
  device.getuiMaps = (device.getuiMaps || 0) + 1;
  next(null, { code: 200 });
};
