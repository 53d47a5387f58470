'use strict';
// The duel of the simulated server through its routes and pushes: the order
// of the battle commands with rising indexes, the opponent's rule, outcomes
// from the cards' figures, refused choices, escape, automatic play, reload,
// the choose timeout, the drop fault, the recovery duel and the rewards.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');
const Duel = require('../game/duel');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const enter = () => server.enterPlayer('duel');

const query = (o) => Object.entries(o).map(([k, v]) => k + '=' + encodeURIComponent(v)).join('&');
const startDuel = (uid, o = {}) => server.raw('GET', '/_test/duel/start?' + query(Object.assign({ uid }, o)));
const duelState = async (uid) => (await server.raw('GET', '/_test/duel?uid=' + uid)).body;
const battle = (c, name, body) => c.request('battle.battleHandler.' + name, body || {});
const command = async (c, subroute, timeoutMs = 3000) => {
  const body = await c.nextPush('battle.onBattleCommand', timeoutMs);
  assert.strictEqual(body.subroute, subroute, 'wanted ' + subroute + ', got ' + JSON.stringify(body).slice(0, 300));
  return body;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The player's first four deck cards, the computer's cards (game/duels.js), both from the demo table.
const MINE = [{ cardid: 2001, l: 2, p: 120 }, { cardid: 2021, l: 4, p: 260 }, { cardid: 2031, l: 3, p: 180 },
  { cardid: 2041, l: 3, p: 170 }];
const COMPUTER = [{ cardid: 2012, l: 3, p: 160 }, { cardid: 30041, l: 2, p: 110 }, { cardid: 100031, l: 2, p: 130 },
  { cardid: 30051, l: 2, p: 100 }];

async function startAndReady(o = {}) {
  const p = await enter();
  const started = await startDuel(p.uid, o);
  assert.strictEqual(started.status, 200, JSON.stringify(started.body));
  const fright = await p.c.nextPush('requestFright');
  assert.strictEqual(fright.data, 2);
  const got = await battle(p.c, 'getDuel');
  assert.strictEqual(got.code, 200, JSON.stringify(got));
  assert.strictEqual((await battle(p.c, 'readyDuel')).code, 200);
  return Object.assign(p, { duel: got.duel });
}

test('a whole duel against the computer: records, the commands in order, indexes from 1, outcomes and rewards',
  async () => {
    const p = await startAndReady();
    const { c, duel } = p;
    // Complete records of both sides before the start.
    assert.strictEqual(duel.myPlayerName, 'player1');
    assert.strictEqual(duel.currentRound, 0);
    assert.strictEqual(typeof duel.duelid, 'string');
    assert.strictEqual(duel.player2.uid, Duel.COMPUTER_UID);
    assert.strictEqual(duel.player1.uid, Number(p.uid));
    for (const side of ['player1', 'player2']) {
      const pl = duel[side];
      for (const k of ['nickname', 'headpic', 'level', 'exp', 'titleid', 'viplevel', 'gender', 'score']) {
        assert.ok(k in pl, side + ' lacks ' + k);
      }
      assert.deepStrictEqual([pl.life, pl.lifeStart, pl.remainSoldierNum, pl.soldierStart],
        [Duel.LIFE_START, Duel.LIFE_START, Duel.SOLDIER_START, Duel.SOLDIER_START]);
    }
    const figuresOf = (list) => list.map((x) => ({ cardid: x.cardid, l: x.leadership_actual, p: x.power_actual }));
    assert.deepStrictEqual(figuresOf(duel.player1.cardList), MINE);
    assert.deepStrictEqual(figuresOf(duel.player2.cardList), COMPUTER);
    assert.ok(duel.player1.cardList.every((x) => x.cardorderid > 0 && x.used === false && x.win === false));

    const seen = [];
    const next = async (subroute) => {
      const b = await command(c, subroute);
      seen.push(b);
      assert.strictEqual(b.duelid, duel.duelid);
      assert.strictEqual(b.route, 'battle.onBattleCommand');
      return b;
    };
    const startCmd = await next('onDuelStart');
    assert.strictEqual(startCmd.duel.currentRound, 0);
    assert.ok(Math.abs(startCmd.startTime - Date.now()) < 5000);
    // The player chooses first in odd rounds, the computer in even ones (it chooses at once).
    // Plays: [slot, soldiers]; the computer takes its first unused card with remaining / cards left soldiers.
    const plays = [[1, 5], [0, 0], [2, 3], [3, 4]];
    let life1 = Duel.LIFE_START;
    let life2 = Duel.LIFE_START;
    let remain1 = Duel.SOLDIER_START;
    let remain2 = Duel.SOLDIER_START;
    let rounds = 0;
    for (let n = 1; n <= 4; n += 1) {
      const b = await next('onBroadcastDuel');
      assert.strictEqual(b.duel.currentRound, n);
      assert.strictEqual(b.duel.player1.life, life1);
      assert.strictEqual(b.duel.player2.remainSoldierNum, remain2);
      const rs = await next('onRoundStart');
      assert.strictEqual(rs.round.roundNum, n);
      assert.strictEqual(rs.round.state, 1);
      assert.strictEqual(rs.round.myPlayerName, 'player1');
      assert.strictEqual(rs.round.firstPlayerName, n % 2 === 1 ? 'player1' : 'player2');
      assert.strictEqual(rs.round.chooseTotalTime, Duel.WINDOW_MS);
      assert.ok(Array.isArray(rs.round.operations));
      const cardsLeft = 4 - (n - 1);
      const oppSoldiers = cardsLeft === 1 ? remain2 : Math.floor(remain2 / cardsLeft);
      const oppChoice = async () => {
        const pc = await next('onPlayerChoosed');
        assert.deepStrictEqual(pc.choose, { playerName: 'player2', cardIndex: n - 1, soldierNum: oppSoldiers,
          abuse: false, inspire: false });
        return pc;
      };
      if (n % 2 === 0) {
        const pc = await oppChoice();
        assert.strictEqual(pc.round.state, 2);
      }
      const [slot, soldiers] = plays[n - 1];
      assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: slot, soldierNum: soldiers, abuse: false,
        inspire: false })).code, 200);
      if (n % 2 === 1) {
        const pc = await oppChoice();
        assert.strictEqual(pc.round.state, 3);
      }
      const end = await next('onRoundEnd');
      assert.strictEqual(end.round.state, 4);
      assert.strictEqual(end.round.player1Choose.cardIndex, slot);
      assert.strictEqual(end.round.player2Choose.cardIndex, n - 1);
      const s1 = (soldiers + 1) * MINE[slot].l;
      const s2 = (oppSoldiers + 1) * COMPUTER[n - 1].l;
      remain1 -= soldiers;
      remain2 -= oppSoldiers;
      const ops = end.round.operations;
      assert.deepStrictEqual(ops[0], { step: 'calStrength' });
      if (s1 === s2) {
        assert.strictEqual(ops.length, 1);
        assert.strictEqual(end.round.result.winner, 'none');
      } else {
        const iWin = s1 > s2;
        const src = iWin ? 'card1_' + slot : 'card2_' + (n - 1);
        const dst = iWin ? 'card2_' + (n - 1) : 'card1_' + slot;
        const loser = iWin ? 'player2' : 'player1';
        if (iWin) life2 = Math.max(0, life2 - MINE[slot].p);
        else life1 = Math.max(0, life1 - COMPUTER[n - 1].p);
        assert.strictEqual(end.round.result.winner, iWin ? 'myself' : 'opponent');
        assert.deepStrictEqual(ops.slice(1).map((o) => [o.step, o.type, o.source]),
          [['trigger', 37, src], ['end', 37, src], ['trigger', 28, src], ['resolve', 1, undefined], ['end', undefined, src]]);
        assert.deepStrictEqual(ops[1].target, [dst]);
        assert.deepStrictEqual(ops[3].target, [loser]);
        assert.deepStrictEqual(ops[4].target, [{ name: loser, life: loser === 'player1' ? life1 : life2, dir: -1 }]);
      }
      rounds = n;
      if (life1 === 0 || life2 === 0) break;
    }
    // By hand: round 1 (5 + 1) x 4 = 24 beats (3 + 1) x 3 = 12, 260 off the computer; round 2 1 x 2 loses to
    // 4 x 2, 110 off me; round 3 4 x 3 = 12 beats 4 x 2, 180 off; round 4 5 x 3 = 15 beats 4 x 2, the last 60.
    assert.deepStrictEqual([rounds, life1, life2], [4, 390, 0]);
    const endCmd = await next('onDuelEnd');
    assert.strictEqual(endCmd.duelEnd.win, true);
    assert.deepStrictEqual(endCmd.duelEnd.reward, Duel.REWARD_WIN);
    assert.strictEqual(endCmd.duel.player2.life, life2);
    assert.ok(endCmd.duel.player1.cardList.every((x) => x.used));
    // Indexes rise by one from 1, in the order the client expects.
    assert.deepStrictEqual(seen.map((s) => s.msgIndex), seen.map((s, i) => i + 1));
    // The account heard of the reward before the duel end was pushed.
    const acc = await c.nextPush('onRemoteUserAccountChanged');
    assert.strictEqual(acc.accountInfo.coin, 1000 + Duel.REWARD_WIN.coin);
    assert.strictEqual(acc.accountInfo.diamond, 50 + Duel.REWARD_WIN.diamond);
    const told = await server.get('/_test/accounts?uid=' + p.uid);
    assert.strictEqual(told.accountInfo.coin, 1000 + Duel.REWARD_WIN.coin);
    const st = await duelState(p.uid);
    assert.deepStrictEqual([st.ended, st.winner, st.myWin, st.endReason], [true, 'player1', true, 'life']);
    assert.deepStrictEqual(st.reward, Duel.REWARD_WIN);
    assert.strictEqual(st.counters.readyDuel, 1);
    assert.strictEqual(st.counters.chooseCardFight, 4);
    // The duel is over: no duel to fetch.
    assert.strictEqual((await battle(c, 'getDuel')).errcode, 500);
    await c.close();
  });

// ---- the rules, on a duel driven directly with a clock and pushes of the test's own

function fakeEnv() {
  const env = { t: 1000000, timers: [], sent: [], drops: [], grants: [] };
  env.now = () => env.t;
  env.setTimer = (fn, ms) => {
    const h = { at: env.t + ms, fn };
    env.timers.push(h);
    return h;
  };
  env.clearTimer = (h) => { env.timers = env.timers.filter((x) => x !== h); };
  env.send = (uid, cmd) => env.sent.push(cmd);
  env.drop = (uid) => env.drops.push(uid);
  env.grant = (uid, reward, win, done) => {
    env.grants.push({ uid, reward, win });
    done();
  };
  // Runs the timers due within ms, in time order.
  env.advance = (ms) => {
    const until = env.t + ms;
    for (;;) {
      const due = env.timers.filter((h) => h.at <= until).sort((a, b) => a.at - b.at)[0];
      if (!due) break;
      env.timers = env.timers.filter((h) => h !== due);
      env.t = due.at;
      due.fn();
    }
    env.t = until;
  };
  env.subroutes = () => env.sent.map((c) => c.subroute);
  return env;
}

const card = (leadership, power) => ({ cardid: 2001, cardorderid: 1, leadership, power });
function ruleDuel(env, mine, theirs, o = {}) {
  const d = new Duel(env, Object.assign({ duelid: 'd1', battleType: 4, sides: {
    player1: { kind: 'human', who: { uid: 7, nickname: 'me' }, cards: mine },
    player2: { kind: 'computer', who: { uid: Duel.COMPUTER_UID, nickname: 'cpu' }, cards: theirs } } }, o));
  d.ready();
  return d;
}

test('round outcomes follow the figures: strength from soldiers and leadership, boosts, ties, damage', () => {
  // The computer holds one card (leadership 3, power 100) with 12 soldiers: it commits all, strength 39.
  const cases = [
    { name: 'higher strength wins, takes its power', mine: [4, 200], choice: { soldierNum: 9 }, strength: 40,
      winner: 'player1', lives: [500, 300] },
    { name: 'lower strength loses the opponent power', mine: [4, 200], choice: { soldierNum: 8 }, strength: 36,
      winner: 'player2', lives: [400, 500] },
    { name: 'equal strengths hurt nobody', mine: [3, 200], choice: { soldierNum: 12 }, strength: 39, winner: null,
      lives: [500, 500] },
    { name: 'inspire raises strength by half, costs 2', mine: [4, 200], choice: { soldierNum: 6, inspire: true },
      strength: 42, winner: 'player1', lives: [500, 300], remain: 4 },
    { name: 'abuse doubles the power, costs 3', mine: [4, 200], choice: { soldierNum: 9, abuse: true }, strength: 40,
      winner: 'player1', lives: [500, 100], remain: 0 },
    { name: 'a loss with abuse still costs', mine: [1, 900], choice: { soldierNum: 0, abuse: true }, strength: 1,
      winner: 'player2', lives: [400, 500], remain: 9 },
  ];
  for (const c of cases) {
    const env = fakeEnv();
    const d = ruleDuel(env, [card(c.mine[0], c.mine[1])], [card(3, 100)]);
    assert.strictEqual(d.choose('7', Object.assign({ cardIndex: 0, abuse: false, inspire: false }, c.choice)), null, c.name);
    const end = env.sent.find((x) => x.subroute === 'onRoundEnd');
    assert.ok(end, c.name);
    assert.strictEqual(end.round.result.strength1, c.strength, c.name);
    assert.strictEqual(end.round.result.strength2, 39, c.name);
    assert.strictEqual(end.round.result.winnerName, c.winner, c.name);
    assert.deepStrictEqual([d.players.player1.life, d.players.player2.life], c.lives, c.name);
    if (c.remain !== undefined) assert.strictEqual(d.players.player1.remainSoldierNum, c.remain, c.name);
    // Boosted cards show their change as operations on their own card.
    const boostTypes = end.round.operations.filter((o) => o.step === 'trigger' && o.source === 'card1_0'
      && o.target[0] === 'card1_0').map((o) => o.type);
    assert.deepStrictEqual(boostTypes, [c.choice.inspire ? 11 : null, c.choice.abuse ? 6 : null].filter(Boolean), c.name);
    // One card each: the duel is over; equal lives go to the side that opened it.
    const winner = c.lives[0] === c.lives[1] ? 'player1' : (c.lives[0] > c.lives[1] ? 'player1' : 'player2');
    assert.strictEqual(d.winner, winner, c.name);
    assert.deepStrictEqual(env.grants.map((g) => [g.win, g.reward]),
      [[winner === 'player1', winner === 'player1' ? Duel.REWARD_WIN : Duel.REWARD_LOSE]], c.name);
  }
});

test('the opponent takes its first unused card with an even share of its soldiers, all of them on the last', () => {
  const cases = [
    { cards: 4, used: [], remain: 12, want: { cardIndex: 0, soldierNum: 3 } },
    { cards: 4, used: [0], remain: 10, want: { cardIndex: 1, soldierNum: 3 } },
    { cards: 4, used: [0, 2], remain: 5, want: { cardIndex: 1, soldierNum: 2 } },
    { cards: 4, used: [0, 1, 2], remain: 7, want: { cardIndex: 3, soldierNum: 7 } },
    { cards: 4, used: [0, 1, 2], remain: 0, want: { cardIndex: 3, soldierNum: 0 } },
    { cards: 2, used: [], remain: 1, want: { cardIndex: 0, soldierNum: 0 } },
  ];
  for (const c of cases) {
    const player = { remainSoldierNum: c.remain, cardList: Array.from({ length: c.cards }, (x, i) => ({ used: c.used.includes(i) })) };
    assert.deepStrictEqual(Duel.ruleChoice(player), Object.assign({ abuse: false, inspire: false }, c.want), JSON.stringify(c));
  }
  assert.strictEqual(Duel.ruleChoice({ remainSoldierNum: 3, cardList: [{ used: true }] }), null);
});

test('a life at 0 ends the duel before the cards run out', () => {
  const env = fakeEnv();
  const d = ruleDuel(env, [card(9, 300), card(9, 300), card(9, 300)], [card(1, 10), card(1, 10), card(1, 10)]);
  assert.strictEqual(d.choose('7', { cardIndex: 0, soldierNum: 0 }), null);
  // Round 2: the computer chose first at once.
  assert.strictEqual(d.currentRound, 2);
  assert.strictEqual(d.choose('7', { cardIndex: 1, soldierNum: 0 }), null);
  assert.deepStrictEqual([d.isOver(), d.winner, d.endReason, d.players.player2.life], [true, 'player1', 'life', 0]);
  assert.strictEqual(env.subroutes().filter((s) => s === 'onRoundEnd').length, 2);
  assert.strictEqual(env.subroutes().pop(), 'onDuelEnd');
  // The finishing blow's crash shakes hard.
  const last = env.sent.filter((x) => x.subroute === 'onRoundEnd').pop();
  assert.strictEqual(last.round.operations.find((o) => o.type === 28).bigShake, true);
});

test('a window that passes is chosen for by the rule after the grace, and the client hears onChooseTimeout', () => {
  const env = fakeEnv();
  const d = ruleDuel(env, [card(2, 100), card(2, 100)], [card(2, 100), card(2, 100)], { windowMs: 1000, graceMs: 500 });
  env.advance(1499);
  assert.strictEqual(d.round().state, 1);
  env.advance(1);
  const timeout = env.sent.find((x) => x.subroute === 'onChooseTimeout');
  assert.ok(timeout);
  assert.strictEqual(timeout.chooseTotalTime, 0);
  assert.deepStrictEqual(d.rounds[1].player1Choose, { playerName: 'player1', cardIndex: 0, soldierNum: 6, abuse: false,
    inspire: false, timeout: true });
  assert.strictEqual(d.counters.timeouts, 1);
  // Round 2: the computer chose at once and the player's own window is new.
  assert.strictEqual(d.currentRound, 2);
  assert.strictEqual(d.round().chooseStartTime, env.t);
  // A choice in time stops the timer.
  assert.strictEqual(d.choose('7', { cardIndex: 1, soldierNum: 6 }), null);
  env.advance(10000);
  assert.strictEqual(d.counters.timeouts, 1);
  assert.ok(d.isOver());
});

// ---- refusals, escape, automatic play, reload, faults, recovery

test('choices the rules do not allow are refused and change nothing', async () => {
  const p = await startAndReady();
  const { c } = p;
  await command(c, 'onDuelStart');
  await command(c, 'onBroadcastDuel');
  await command(c, 'onRoundStart');
  const bad = [
    { cardIndex: 4, soldierNum: 0 },
    { cardIndex: -1, soldierNum: 0 },
    { cardIndex: 'x', soldierNum: 0 },
    { cardIndex: 0, soldierNum: 13 },
    { cardIndex: 0, soldierNum: -1 },
    { cardIndex: 0, soldierNum: 1.5 },
    { cardIndex: 0, soldierNum: 10, abuse: true },
    { cardIndex: 0, soldierNum: 11, inspire: true },
    { cardIndex: 0, soldierNum: 0, abuse: true, inspire: true },
  ];
  for (const b of bad) {
    const r = await battle(c, 'chooseCardFight', b);
    assert.strictEqual(r.errcode, 500, JSON.stringify(b));
    assert.ok(r.errmsg, JSON.stringify(b));
  }
  let st = await duelState(p.uid);
  assert.deepStrictEqual([st.roundState, st.soldiers.player1, st.counters.chooseErrors], [1, 12, bad.length]);
  // A good one goes; the same card again, or out of turn, is refused.
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 0, soldierNum: 9, abuse: true })).code, 200);
  await command(c, 'onPlayerChoosed');
  await command(c, 'onRoundEnd');
  await command(c, 'onBroadcastDuel');
  await command(c, 'onRoundStart');
  await command(c, 'onPlayerChoosed');
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 0, soldierNum: 0 })).errcode, 500);
  // Abuse took 3 of the 12 besides the 9: none are left.
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 1, soldierNum: 1 })).errcode, 500);
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 1, soldierNum: 0 })).code, 200);
  await command(c, 'onRoundEnd');
  await command(c, 'onBroadcastDuel');
  await command(c, 'onRoundStart');
  st = await duelState(p.uid);
  assert.strictEqual(st.turn, 'player1');
  assert.strictEqual(st.soldiers.player1, 0);
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 2, soldierNum: 1 })).errcode, 500);
  assert.strictEqual((await duelState(p.uid)).counters.chooseErrors, bad.length + 3);
  await c.close();
});

test('escape ends the duel lost at once, with the escape on the record and no reward', async () => {
  const p = await startAndReady();
  const { c } = p;
  await command(c, 'onDuelStart');
  await command(c, 'onBroadcastDuel');
  await command(c, 'onRoundStart');
  assert.strictEqual((await battle(c, 'escapeDuel')).code, 200);
  const end = await command(c, 'onDuelEnd');
  assert.strictEqual(end.duelEnd.win, false);
  assert.deepStrictEqual(end.duelEnd.reward, Duel.REWARD_ESCAPE);
  assert.strictEqual(end.duel.player1.escape, true);
  const st = await duelState(p.uid);
  assert.deepStrictEqual([st.winner, st.myWin, st.endReason], ['player2', false, 'escape']);
  // Nothing left to escape from, choose in or fetch.
  for (const route of ['escapeDuel', 'getDuel', 'reloadDuel', 'autoBattle']) {
    assert.strictEqual((await battle(c, route)).errcode, 500, route);
  }
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 0, soldierNum: 0 })).errcode, 500);
  await c.close();
});

test('getDuel without a duel is an error; the tower award is none by default', async () => {
  const p = await enter();
  const r = await battle(p.c, 'getDuel');
  assert.strictEqual(r.errcode, 500);
  assert.strictEqual(r.duel, undefined);
  assert.strictEqual((await server.raw('GET', '/_test/duel?uid=' + p.uid)).status, 404);
  assert.deepStrictEqual(await p.c.request('main.towerHandler.hasAward', {}), { code: 200, hasAward: false });
  await p.c.request('main.towerHandler._testSetAward', { hasAward: true });
  assert.strictEqual((await p.c.request('main.towerHandler.hasAward', {})).hasAward, true);
  await p.c.close();
});

test('automatic play chooses the rest of the duel for the player, the records saying so', async () => {
  const p = await startAndReady();
  const { c } = p;
  await command(c, 'onDuelStart');
  await command(c, 'onBroadcastDuel');
  await command(c, 'onRoundStart');
  assert.strictEqual((await battle(c, 'autoBattle')).code, 200);
  let ends = 0;
  for (;;) {
    const b = await c.nextPush('battle.onBattleCommand');
    if (b.subroute === 'onRoundEnd') {
      ends += 1;
      assert.strictEqual(b.round.player1Choose.autoBattle, true);
    }
    if (b.subroute === 'onBroadcastDuel') assert.strictEqual(b.duel.player1.autoBattle, true);
    if (b.subroute === 'onDuelEnd') {
      assert.strictEqual(b.duel.autoBattle, true);
      break;
    }
  }
  const st = await duelState(p.uid);
  assert.strictEqual(ends, st.rounds.length);
  assert.ok(st.ended);
  assert.strictEqual(st.counters.autoBattle, 1);
  await c.close();
});

test('reload answers the duel as it stands: round, window and records agree with the pushes', async () => {
  const p = await startAndReady();
  const { c } = p;
  const start = await command(c, 'onDuelStart');
  await command(c, 'onBroadcastDuel');
  const rs = await command(c, 'onRoundStart');
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 2, soldierNum: 4 })).code, 200);
  await command(c, 'onPlayerChoosed');
  const end = await command(c, 'onRoundEnd');
  await command(c, 'onBroadcastDuel');
  const rs2 = await command(c, 'onRoundStart');
  const pc = await command(c, 'onPlayerChoosed');
  const r = await battle(c, 'reloadDuel');
  assert.strictEqual(r.subroute, 'onReloadDuel');
  assert.strictEqual(r.duelid, start.duelid);
  assert.strictEqual(r.msgIndex, undefined);
  assert.ok(Math.abs(r.startTime - Date.now()) < 5000);
  assert.strictEqual(r.duel.currentRound, 2);
  assert.strictEqual(r.round.roundNum, 2);
  assert.strictEqual(r.round.state, 2);
  assert.deepStrictEqual(r.round.player2Choose, pc.choose);
  assert.deepStrictEqual([r.chooseStartTime, r.chooseTotalTime], [pc.round.chooseStartTime, pc.round.chooseTotalTime]);
  assert.strictEqual(r.round.firstPlayerName, rs2.round.firstPlayerName);
  assert.strictEqual(r.duel.player2.life, 500 - (end.round.result.winner === 'myself' ? 180 : 0));
  assert.strictEqual(r.duel.player1.cardList[2].used, true);
  assert.strictEqual(r.duel.player1.remainSoldierNum, 8);
  // getDuel agrees.
  const g = await battle(c, 'getDuel');
  assert.deepStrictEqual(g.duel, r.duel);
  assert.ok(rs.round.chooseStartTime <= r.chooseStartTime);
  // Reloading holds nothing up: the duel goes on.
  assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 0, soldierNum: 0 })).code, 200);
  await command(c, 'onRoundEnd');
  assert.strictEqual((await duelState(p.uid)).counters.reloadDuel, 1);
  await c.close();
});

test('the drop fault closes the connection once as round 2 starts; the duel waits for the reload and goes on',
  async () => {
    const p = await startAndReady({ drop: 2, window: 1500, grace: 0 });
    const { c } = p;
    await command(c, 'onDuelStart');
    await command(c, 'onBroadcastDuel');
    await command(c, 'onRoundStart');
    assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: 0, soldierNum: 3 })).code, 200);
    await command(c, 'onPlayerChoosed');
    const end1 = await command(c, 'onRoundEnd');
    await c.closed;  // the drop
    assert.strictEqual(c.kicked, false);
    let st = await duelState(p.uid);
    assert.deepStrictEqual([st.dropped, st.held, st.currentRound, st.roundState], [true, true, 1, 4]);
    // Nothing runs out while the player is away, though it stays longer than a window.
    await sleep(2000);
    st = await duelState(p.uid);
    assert.deepStrictEqual([st.held, st.currentRound, st.counters.timeouts], [true, 1, 0]);
    // The client comes back with its token and reloads.
    const c2 = await Client.connect(server.connector);
    assert.strictEqual((await c2.request('connector.entryHandler.enter', { token: p.token, version: '2.2.0',
      channel: 'guanfang' })).code, 200);
    const r = await battle(c2, 'reloadDuel');
    assert.strictEqual(r.subroute, 'onReloadDuel');
    assert.strictEqual(r.duel.currentRound, 1);
    assert.deepStrictEqual(r.round.result, end1.round.result);
    assert.strictEqual((await battle(c2, 'readyRound')).code, 200);
    // Round 2 follows the reload, its indexes going on from round 1's.
    const b = await command(c2, 'onBroadcastDuel');
    assert.strictEqual(b.duel.currentRound, 2);
    assert.strictEqual(b.msgIndex, end1.msgIndex + 1);
    const rs = await command(c2, 'onRoundStart');
    assert.ok(rs.round.chooseStartTime >= r.startTime);
    await command(c2, 'onPlayerChoosed');
    assert.strictEqual((await battle(c2, 'chooseCardFight', { cardIndex: 1, soldierNum: 3 })).code, 200);
    await command(c2, 'onRoundEnd');
    st = await duelState(p.uid);
    assert.deepStrictEqual([st.held, st.currentRound >= 2, st.counters.reloadDuel, st.counters.readyRound],
      [false, true, 1, 1]);
    // Only once: round 3 starts without a drop.
    await command(c2, 'onBroadcastDuel');
    await command(c2, 'onRoundStart');
    await c2.close();
  });

test('the duelDrop fault drops the next duel started, once', async () => {
  await server.get('/_test/faults?duelDrop=2');
  assert.strictEqual((await server.get('/_test/faults')).faults.duelDrop, 2);
  const p = await startAndReady();
  assert.strictEqual((await server.get('/_test/faults')).faults.duelDrop, 0);
  const { c } = p;
  await command(c, 'onDuelStart');
  await command(c, 'onBroadcastDuel');
  await command(c, 'onRoundStart');
  await battle(c, 'chooseCardFight', { cardIndex: 0, soldierNum: 0 });
  await command(c, 'onPlayerChoosed');
  await command(c, 'onRoundEnd');
  await c.closed;
  assert.strictEqual((await duelState(p.uid)).dropped, true);
  assert.strictEqual((await server.raw('GET', '/_test/faults?duelDrop=x')).status, 400);
});

test('a duel left unfinished at login waits for the player: no push, found by getDuel, resumed by reload', async () => {
  const p = await enter();
  const started = await startDuel(p.uid, { recovery: 1, window: 2000, grace: 0 });
  assert.strictEqual(started.status, 200);
  await sleep(2500);  // longer than its window: nothing chooses while the player is away
  assert.strictEqual(p.c.pushes.length, 0);
  const g = await battle(p.c, 'getDuel');
  assert.strictEqual(g.duel.currentRound, 1);
  assert.strictEqual((await duelState(p.uid)).roundState, 1);
  // The client's order when it resumes: reload, readyRound, readyDuel.
  const r = await battle(p.c, 'reloadDuel');
  assert.deepStrictEqual([r.round.roundNum, r.round.state, r.chooseTotalTime], [1, 1, 2000]);
  assert.ok(Math.abs(r.chooseStartTime - Date.now()) < 1000);
  await battle(p.c, 'readyRound');
  assert.strictEqual((await battle(p.c, 'readyDuel')).code, 200);
  // The duel goes on a moment after the reload's reply (its round is held until then).
  for (let i = 0; i < 50 && (await duelState(p.uid)).held; i += 1) await sleep(20);
  assert.strictEqual((await duelState(p.uid)).held, false);
  assert.strictEqual((await battle(p.c, 'chooseCardFight', { cardIndex: 0, soldierNum: 1 })).code, 200);
  // The first push after the reload is the computer's choice: no second duel start.
  await command(p.c, 'onPlayerChoosed');
  await command(p.c, 'onRoundEnd');
  await p.c.close();
});

test('a simulated player as the opponent plays by the same rule under its own uid and cards', async () => {
  const p = await startAndReady({ opponent: 'bot', first: 'player2' });
  assert.strictEqual(p.duel.player2.uid, 900002);
  assert.notStrictEqual(p.duel.player2.uid, Duel.COMPUTER_UID);
  assert.deepStrictEqual(p.duel.player2.cardList.map((x) => x.cardid), [2022, 2032, 2042, 30012]);
  assert.strictEqual(p.duel.firstPlayer, 'player2');
  await command(p.c, 'onDuelStart');
  await command(p.c, 'onBroadcastDuel');
  const rs = await command(p.c, 'onRoundStart');
  assert.strictEqual(rs.round.firstPlayerName, 'player2');
  const pc = await command(p.c, 'onPlayerChoosed');
  assert.deepStrictEqual([pc.choose.cardIndex, pc.choose.soldierNum], [0, 3]);
  assert.strictEqual((await battle(p.c, 'chooseCardFight', { cardIndex: 3, soldierNum: 2 })).code, 200);
  await command(p.c, 'onRoundEnd');
  assert.deepStrictEqual((await duelState(p.uid)).myChoices, { 1: { cardIndex: 3, soldierNum: 2 } });
  await p.c.close();
});

test('a duel can be left for a player before the login, under the uid of the token exchange', async () => {
  const form = devserver.login('duel');
  const t = await server.post('/auth/getTokenByLengJing', form);
  assert.strictEqual((await startDuel(t.uid, { recovery: 1 })).status, 200);
  const c = await Client.connect(server.connector);
  await c.request('connector.entryHandler.enter', { token: t.token, version: '2.2.0', channel: 'guanfang' });
  const g = await battle(c, 'getDuel');
  assert.strictEqual(g.duel.player1.uid, Number(t.uid));
  // The player made by the exchange (level 1, not a demo player of level 3).
  assert.strictEqual(g.duel.player1.level, 1);
  // Without a uid the start goes to the player who entered last: this one, whose duel is replaced.
  const again = await server.raw('GET', '/_test/duel/start?push=0');
  assert.strictEqual(again.status, 200);
  assert.notStrictEqual(again.body.duelid, g.duel.duelid);
  assert.strictEqual((await duelState(t.uid)).duelid, again.body.duelid);
  await c.close();
});

test('a single duel made on request is fetched and played like the others', async () => {
  const p = await enter();
  const made = await p.c.request('main.battleHandler.createSingleDuel', {});
  assert.strictEqual(made.code, 200, JSON.stringify(made));
  const g = await battle(p.c, 'getDuel');
  assert.strictEqual(g.duel.duelid, made.duelid);
  assert.strictEqual(g.duel.battleType, 1);
  await battle(p.c, 'readyDuel');
  await command(p.c, 'onDuelStart');
  await sleep(200);
  assert.ok(!p.c.pushes.some((x) => x.route === 'requestFright'));
  await p.c.close();
});

// ---- quick chat

test('a chat line goes to every person of the duel, never to the computer; a bad phrase id says nothing', () => {
  const env = fakeEnv();
  env.chats = [];
  env.chat = (uid, body) => env.chats.push({ uid, body });
  const people = new Duel(env, { duelid: 'd2', battleType: 2, sides: {
    player1: { kind: 'human', who: { uid: 7, nickname: 'a' }, cards: [card(3, 100)] },
    player2: { kind: 'human', who: { uid: 8, nickname: 'b' }, cards: [card(3, 100)] } } });
  assert.strictEqual(people.chat('player2', 4), null);
  assert.deepStrictEqual(env.chats, ['7', '8'].map((uid) => ({ uid, body: { duelid: 'd2', playerName: 'player2',
    text: Duel.CHAT_PHRASES[3], chatid: 4 } })));
  // Against the computer only the person hears it, whoever speaks.
  env.chats = [];
  const solo = ruleDuel(env, [card(3, 100)], [card(3, 100)]);
  assert.strictEqual(solo.chat('player2', 1), null);
  assert.strictEqual(solo.chat('player1', 6), null);
  assert.deepStrictEqual(env.chats.map((c) => [c.uid, c.body.playerName, c.body.chatid, c.body.text]),
    [['7', 'player2', 1, Duel.CHAT_PHRASES[0]], ['7', 'player1', 6, Duel.CHAT_PHRASES[5]]]);
  env.chats = [];
  for (const bad of [0, 7, -1, 2.5, '3', null, undefined, NaN, {}, [2]]) {
    assert.strictEqual(solo.chat('player1', bad), 'no such phrase', String(bad));
  }
  assert.strictEqual(solo.chat('nobody', 1), 'no such side');
  assert.deepStrictEqual(env.chats, []);
  assert.deepStrictEqual(solo.snapshot('player1').chats, { 1: { playerName: 'player2', chatid: 1 },
    2: { playerName: 'player1', chatid: 6 } });
  assert.strictEqual(new Set(Duel.CHAT_PHRASES).size, 6);
});

test('the player\'s sendChat notify comes back as battle.onChat; bad chat ids are ignored', async () => {
  const p = await startAndReady({ battleType: 2 });
  // Ignored, so the first push heard is the good line sent after them (the pushes keep their order).
  for (const bad of [0, 7, '2', 1.5, null]) p.c.notify('battle.battleHandler.sendChat', { chatID: bad });
  p.c.notify('battle.battleHandler.sendChat', {});
  p.c.notify('battle.battleHandler.sendChat', { chatID: 3 });
  const said = await p.c.nextPush('battle.onChat');
  assert.deepStrictEqual(said, { duelid: p.duel.duelid, playerName: 'player1', text: Duel.CHAT_PHRASES[2], chatid: 3 });
  assert.deepStrictEqual((await duelState(p.uid)).chats, { 1: { playerName: 'player1', chatid: 3 } });
  await p.c.close();
});

test('the chat test route makes the opponent say a phrase; a bad id or no duel is an error', async () => {
  const p = await startAndReady();
  const r = await server.raw('GET', '/_test/duel/chat?uid=' + p.uid + '&chatid=5');
  assert.strictEqual(r.status, 200, JSON.stringify(r.body));
  assert.deepStrictEqual(await p.c.nextPush('battle.onChat'),
    { duelid: p.duel.duelid, playerName: 'player2', text: Duel.CHAT_PHRASES[4], chatid: 5 });
  // The player's own side, when named.
  assert.strictEqual((await server.raw('GET', '/_test/duel/chat?uid=' + p.uid + '&chatid=2&side=player1')).status, 200);
  assert.strictEqual((await p.c.nextPush('battle.onChat')).playerName, 'player1');
  for (const bad of ['0', '7', 'x', '', '2.5', '-1']) {
    const b = await server.raw('GET', '/_test/duel/chat?uid=' + p.uid + '&chatid=' + encodeURIComponent(bad));
    assert.strictEqual(b.status, 400, bad);
  }
  assert.deepStrictEqual(Object.values((await duelState(p.uid)).chats).map((c) => c.chatid), [5, 2]);
  assert.strictEqual((await server.raw('GET', '/_test/duel/chat?uid=424242&chatid=1')).status, 404);
  await p.c.close();
});
