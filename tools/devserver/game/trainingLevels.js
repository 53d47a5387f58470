'use strict';
// The set-ups of the training course's duels (battle type 7, levels "0-1-0" to "0-6-0"), made by the same duel
// maker as the story duels (game/singleDuel.js): options(level) gives the start options the challenge adds.
//
// The computer brings no soldiers in any level, so a card the player commits soldiers to wins its round on the
// demo cards (the player's first cards have leadership 2, 4, 3, 3 and power 120, 260, 180, 170; the computer's
// 3, 2, 2, 2), and each script's steps come from the server's own round ends:
// - 0-1-0, 0-2-0, 0-3-0: the computer's life is 100, so the first won round ends the duel (0-1-0 and 0-2-0
//   explain its strength count, 0-2-0 and 0-3-0 demand every soldier at once);
// - 0-4-0, 0-5-0, 0-6-0: its life is 300, so the duel runs over several rounds: every won round's end has an
//   Attack (0-4-0's power guide) and a life change (0-5-0's pause in round 1); 0-6-0's second card (power 260)
//   with every soldier in round 1 and one more won round end it.
const LEVELS = {
  '0-1-0': { sideStart: { player2: { life: 100, soldiers: 0 } } },
  '0-2-0': { sideStart: { player2: { life: 100, soldiers: 0 } } },
  '0-3-0': { sideStart: { player2: { life: 100, soldiers: 0 } } },
  '0-4-0': { sideStart: { player2: { life: 300, soldiers: 0 } } },
  '0-5-0': { sideStart: { player2: { life: 300, soldiers: 0 } } },
  '0-6-0': { sideStart: { player2: { life: 300, soldiers: 0 } } },
};

// The duel options of a training level; an unknown level is an ordinary duel against the computer.
exports.options = function (level) {
  const o = LEVELS[String(level)];
  return o ? JSON.parse(JSON.stringify(o)) : {};
};

exports.LEVELS = Object.keys(LEVELS);
