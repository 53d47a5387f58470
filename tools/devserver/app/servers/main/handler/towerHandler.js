'use strict';
// The tower's card award after a duel: none waits unless a test sets one.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

const award = (session) => players.area(session, 'towerAward', () => ({ hasAward: false }));

// {} -> {code, hasAward}
Handler.prototype.hasAward = function (msg, session, next) {
  next(null, { code: 200, hasAward: award(session).hasAward });
};

// Test helper: {hasAward} sets whether an award waits.
Handler.prototype._testSetAward = function (msg, session, next) {
  award(session).hasAward = msg && (msg.hasAward === true || msg.hasAward === 'true');
  next(null, { code: 200, hasAward: award(session).hasAward });
};
