'use strict';
// What a duel between players changes on "main": the day's free fights and the ladder standing. A free duel's
// end counts one free fight for each person in it (renewed with the back-end clock's day); a ladder duel's end
// moves the standing's score (+25 won, -15 lost, never below 0), its win or loss count and its fight count.
const players = require('./players');
const clock = require('./clock');
const ladder = require('./ladder');

const FREE_BATTLE_TYPE = 2;
const LADDER_BATTLE_TYPE = 3;
const FREE_TOTAL = 5;
const LADDER_WIN = 25;
const LADDER_LOSE = 15;

const today = () => new Date(clock.now()).toDateString();

function freeState(session) {
  const s = players.area(session, 'freeBattle', () => ({ day: today(), num: 0 }));
  if (s.day !== today()) {
    s.day = today();
    s.num = 0;
  }
  return s;
}

// {num, total}: the free fights of today.
function freeTimes(session) {
  return { num: freeState(session).num, total: FREE_TOTAL };
}

// One more free fight today; gives the new count.
function freeFought(session) {
  freeState(session).num += 1;
  return freeTimes(session);
}

// The ladder duel's outcome on the standing; gives the changed keys (the body of "hall.ladderIntroChange").
function ladderFought(session, win) {
  const s = ladder.standing(session);
  const score = Math.max(0, (Number(s.score) || 0) + (win ? LADDER_WIN : -LADDER_LOSE));
  s.score = score;
  const changes = { score };
  if (win) s.wintimes = (Number(s.wintimes) || 0) + 1;
  else s.losetimes = (Number(s.losetimes) || 0) + 1;
  changes[win ? 'wintimes' : 'losetimes'] = s[win ? 'wintimes' : 'losetimes'];
  const t = s.times && typeof s.times === 'object' ? s.times : { num: 0, total: ladder.TIMES_TOTAL };
  s.times = { num: (Number(t.num) || 0) + 1, total: Number(t.total) || ladder.TIMES_TOTAL };
  changes.times = Object.assign({}, s.times);
  // The rank is the place on the board after the new score.
  changes.rank = ladder.standing(session).rank;
  return changes;
}

// The pushes a duel's end of battleType brings the player (before the duel's end is pushed): [[route, body]].
function afterDuel(session, battleType, win) {
  const type = Number(battleType);
  if (type === FREE_BATTLE_TYPE) return [['hall.freeIntroChange', { times: freeFought(session) }]];
  if (type === LADDER_BATTLE_TYPE) return [['hall.ladderIntroChange', ladderFought(session, win)]];
  return [];
}

exports.FREE_TOTAL = FREE_TOTAL;
exports.LADDER_WIN = LADDER_WIN;
exports.LADDER_LOSE = LADDER_LOSE;
exports.freeTimes = freeTimes;
exports.afterDuel = afterDuel;
