'use strict';
// The training course's duels as the duel maker makes them from trainingLevels.options(level): each level's
// opponent, and a player who follows the level's hints wins with the round ends the level's script explains.
const test = require('node:test');
const assert = require('node:assert');
const Duel = require('../game/duel');
const training = require('../game/trainingLevels');

function fakeEnv() {
  const env = { t: 1000000, timers: [], sent: [] };
  env.now = () => env.t;
  env.setTimer = (fn, ms) => {
    const h = { at: env.t + ms, fn };
    env.timers.push(h);
    return h;
  };
  env.clearTimer = (h) => { env.timers = env.timers.filter((x) => x !== h); };
  env.send = (uid, cmd) => env.sent.push(cmd);
  env.drop = () => {};
  env.grant = (uid, reward, win, done) => done();
  return env;
}

// The player's first four deck cards and the computer's, of the demo table (as game/duels.js deals them).
const card = (cardid, leadership, power) => ({ cardid, cardorderid: cardid, leadership, power });
const MINE = [card(2001, 2, 120), card(2021, 4, 260), card(2031, 3, 180), card(2041, 3, 170)];
const COMPUTER = [card(2012, 3, 160), card(30041, 2, 110), card(100031, 2, 130), card(30051, 2, 100)];

// The choices of a player who follows each level's hints: (round, soldiers left) -> the choice.
const HINTS = {
  '0-1-0': (round, left) => ({ cardIndex: 0, soldierNum: Math.min(left, 3) }),
  '0-2-0': (round, left) => ({ cardIndex: round - 1, soldierNum: left }),
  '0-3-0': (round, left) => ({ cardIndex: round - 1, soldierNum: left }),
  '0-4-0': (round, left) => ({ cardIndex: round - 1, soldierNum: Math.min(left, 3) }),
  '0-5-0': (round, left) => ({ cardIndex: round - 1, soldierNum: Math.min(left, 3) }),
  '0-6-0': (round, left) => ({ cardIndex: round === 1 ? 1 : round, soldierNum: left }),
};

// Plays a level by its hints to the end; the duel made as the duel maker makes it, with the level's options.
function play(level) {
  const env = fakeEnv();
  const d = new Duel(env, Object.assign({ duelid: 't-' + level, battleType: 7, sides: {
    player1: { kind: 'human', who: { uid: 7, nickname: 'me' }, cards: MINE },
    player2: { kind: 'computer', who: { uid: Duel.COMPUTER_UID, nickname: 'cpu' }, cards: COMPUTER } } },
  training.options(level)));
  const start = { life: d.players.player2.life, soldiers: d.players.player2.remainSoldierNum };
  d.ready();
  const rounds = [];
  for (let round = 1; round <= 4 && !env.sent.some((c) => c.subroute === 'onDuelEnd'); round++) {
    const choice = HINTS[level](round, d.players.player1.remainSoldierNum);
    assert.strictEqual(d.choose('7', Object.assign({ abuse: false, inspire: false }, choice)), null, level);
    const ends = env.sent.filter((c) => c.subroute === 'onRoundEnd');
    rounds.push(ends[ends.length - 1].round.operations);
  }
  const end = env.sent.find((c) => c.subroute === 'onDuelEnd');
  return { start, rounds, end, winner: d.winner };
}

const attacks = (ops) => ops.filter((o) => o.step === 'trigger' && o.type === 28).length;
const lifeChanges = (ops) => ops.filter((o) => o.step === 'resolve' && o.target && o.target[0] && 'life' in o.target[0]).length;
const counts = (ops) => ops.filter((o) => o.step === 'calStrength').length;

test('each training level is made with its set-up and won by following its hints', () => {
  const cases = [
    { level: '0-1-0', life: 100, rounds: 1, each: (ops) => counts(ops) === 1 },
    { level: '0-2-0', life: 100, rounds: 1, each: (ops) => counts(ops) === 1 },
    { level: '0-3-0', life: 100, rounds: 1 },
    // Several rounds, each with an attack on the computer (the power guide before the first).
    { level: '0-4-0', life: 300, rounds: 2, each: (ops) => attacks(ops) >= 1 },
    { level: '0-5-0', life: 300, rounds: 2, first: (ops) => lifeChanges(ops) >= 1 },
    { level: '0-6-0', life: 300, rounds: 2 },
  ];
  assert.deepStrictEqual(cases.map((c) => c.level), training.LEVELS);
  for (const c of cases) {
    const played = play(c.level);
    assert.deepStrictEqual(played.start, { life: c.life, soldiers: 0 }, c.level);
    assert.strictEqual(played.winner, 'player1', c.level);
    assert.ok(played.end && played.end.duelEnd, c.level);
    assert.strictEqual(played.rounds.length, c.rounds, c.level);
    if (c.each) assert.ok(played.rounds.every(c.each), c.level + ' ' + JSON.stringify(played.rounds));
    if (c.first) assert.ok(c.first(played.rounds[0]), c.level + ' ' + JSON.stringify(played.rounds[0]));
  }
});

test('an unknown level gives no set-up, and a set-up is a copy', () => {
  for (const level of ['0-7-0', '1-1-1', '', undefined]) assert.deepStrictEqual(training.options(level), {}, level);
  const a = training.options('0-1-0');
  a.sideStart.player2.life = 1;
  assert.strictEqual(training.options('0-1-0').sideStart.player2.life, 100);
});
