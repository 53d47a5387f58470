'use strict';
// The start options of each training duel "0-N-0" (N 1..6), merged over the story duels' options when the
// course's challenge makes the duel (game/training.js). Plain for now: the player's default deck against the
// computer's demo cards, as an ordinary single duel; each level's own set-up (the lives, soldiers and skills its
// screen script needs) belongs here.
exports.options = function (level) {
  void level;
  return {};
};
