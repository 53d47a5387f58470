'use strict';
// Duels that "main" starts for a player ("main.battleHandler.createSingleDuel"), and those the hall pairs.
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

// The hall's pair: a, b {uid, account?, kind?, frontendId?} or {bot: true}, opts {battleType, readyWait?} ->
// cb(null, {duelid}) or {error}.
Remote.prototype.createPair = function (a, b, opts, cb) {
  duels.startPair(a, b, opts || {}, (err, duel) => {
    if (err) return cb(null, { error: String(err.message || err) });
    cb(null, { duelid: duel.duelid });
  });
};

// uid -> cb(null, whether the player's duel still runs)
Remote.prototype.running = function (uid, cb) {
  cb(null, !!duels.running(uid));
};
