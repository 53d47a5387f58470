'use strict';
// The connector tells the hall of a closed connection: its player leaves the queues.
const hallServer = require('../../../../game/hallServer');

module.exports = function (app) {
  return new Remote(app);
};

function Remote(app) {
  this.app = app;
}

// uid, sid (the closed session) -> cb(null, how many queue places were given up)
Remote.prototype.left = function (uid, sid, cb) {
  cb(null, hallServer.of(this.app).dropped(String(uid), sid));
};
