'use strict';
// The player's achievements: the finished ones in the order they were
// finished, whether each one's reward was taken, and whether a reward waits.
// A veteran starts with a few finished long ago, their rewards taken.
const players = require('./players');
const role = require('./role');
const veteran = require('./veteran');

exports.of = function (session) {
  return players.area(session, 'achievement', () => {
    const old = role.of(session).veteran ? veteran.ACHIEVEMENTS : [];
    return { hasNewAch: false, unlocked: old.slice(), dispatched: old.slice() };
  });
};

// Finishes the achievement (once); its reward waits.
exports.unlock = function (session, id) {
  const a = exports.of(session);
  if (!a.unlocked.includes(id)) a.unlocked.push(id);
  a.hasNewAch = true;
  return a;
};

// Every waiting reward taken.
exports.takeRewards = function (session) {
  const a = exports.of(session);
  a.dispatched = a.unlocked.slice();
  a.hasNewAch = false;
  return a;
};
