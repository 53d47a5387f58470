'use strict';
// The battle back-end's drop fault: the player's connections close as a network loss would (no kick).
const { act } = require('../handler/entryHandler');

module.exports = function (app) {
  return new Remote(app);
};

function Remote(app) {
  this.app = app;
}

// uid -> cb(null, how many connections were closed)
Remote.prototype.drop = function (uid, cb) {
  const sessions = this.app.get('sessionService').getByUid(String(uid)) || [];
  for (const s of sessions) act(this.app, s.id, 'drop');
  cb(null, sessions.length);
};
