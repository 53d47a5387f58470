'use strict';
// Duels that "main" starts for a player ("main.battleHandler.createSingleDuel").
const duels = require('../../../../game/duels');

module.exports = function (app) {
  duels.init(app);
  return new Remote(app);
};

function Remote(app) {
  this.app = app;
}

// who {uid, account?, kind?, frontendId?}, opts (as the test route's query) -> cb(null, {duelid}) or an error text
Remote.prototype.create = function (who, opts, cb) {
  duels.start(who, opts || {}, (err, snap) => {
    if (err) return cb(null, { error: String(err.message || err) });
    cb(null, { duelid: snap.duelid });
  });
};
