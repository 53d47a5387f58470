'use strict';
// The hall: two players queued in one mode are paired and play one duel against each other, each side's choices
// its player's; leave, refused joins, the wait's time-out, a dropped connection, the simulated second player, the
// day's free fights and the ladder standing after a ladder duel.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Duel = require('../game/duel');
const Hall = require('../game/hall');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const H = 'hall.hallHandler.';
const battle = (c, name, body) => c.request('battle.battleHandler.' + name, body || {});
const duelOf = async (uid) => (await server.raw('GET', '/_test/duel?uid=' + uid)).body;
const hallState = async () => (await server.raw('GET', '/_test/hall')).body;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const commands = (c, subroute) => c.arrivals.filter((p) => p.route === 'battle.onBattleCommand'
  && p.body.subroute === subroute);

async function until(what, check, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(20);
  }
}

// Plays the running duel of the given players to its end, each on its turn with its own soldiers per round (the
// card of the round's number); gives the last state as the first player sees it.
async function play(seats) {
  const byUid = new Map(seats.map((s) => [String(s.uid), s]));
  for (let step = 0; step < 200; step += 1) {
    const first = await duelOf(seats[0].uid);
    if (first.ended) return first;
    if (!first.turn) {
      await sleep(20);
      continue;
    }
    let mover = null;
    for (const s of byUid.values()) if ((await duelOf(s.uid)).myPlayerName === first.turn) mover = s;
    const reply = await battle(mover.c, 'chooseCardFight', { cardIndex: first.currentRound - 1,
      soldierNum: mover.soldiers, abuse: false, inspire: false });
    assert.strictEqual(reply.code, 200, JSON.stringify(reply));
    await until('the turn to pass', async () => {
      const now = await duelOf(seats[0].uid);
      return now.ended || now.turn !== first.turn || now.currentRound !== first.currentRound;
    });
  }
  throw new Error('the duel did not end');
}

test('two players queued for a free fight are paired, play one duel on opposite sides and end it opposite',
  async () => {
    const a = await server.enterPlayer('hall-a');
    const b = await server.enterPlayer('hall-b');
    assert.deepStrictEqual(await a.c.request(H + 'joinFreeBattle', {}), { code: 200 });
    assert.deepStrictEqual((await hallState()).queues.free, [String(a.uid)]);
    assert.strictEqual((await battle(b.c, 'getDuel')).errcode, 500, 'no duel before the pairing');
    assert.deepStrictEqual(await b.c.request(H + 'joinFreeBattle', {}), { code: 200 });
    await a.c.nextPush('onOpponentFound');
    await b.c.nextPush('onOpponentFound');
    assert.deepStrictEqual((await hallState()).queues.free, []);

    const da = await battle(a.c, 'getDuel');
    const db = await battle(b.c, 'getDuel');
    assert.strictEqual(da.code, 200);
    assert.strictEqual(da.duel.duelid, db.duel.duelid, 'one duel for both');
    assert.strictEqual(da.duel.battleType, 2);
    assert.strictEqual(da.duel.myPlayerName, 'player1', 'the one who waited opens');
    assert.strictEqual(db.duel.myPlayerName, 'player2');
    assert.strictEqual(String(da.duel.player2.uid), String(b.uid));
    assert.strictEqual(String(db.duel.player1.uid), String(a.uid));
    assert.strictEqual(db.duel.player2.cardList.length, 4, 'the second player brings its own deck');

    // The duel waits for both clients.
    assert.strictEqual((await battle(a.c, 'readyDuel')).code, 200);
    await sleep(200);
    assert.strictEqual((await duelOf(a.uid)).state, 'created');
    assert.strictEqual(commands(a.c, 'onDuelStart').length, 0);
    assert.strictEqual((await battle(b.c, 'readyDuel')).code, 200);
    await until('the start', async () => (await duelOf(a.uid)).state === 'started');

    // A out-numbers B every round.
    const end = await play([Object.assign(a, { soldiers: 3 }), Object.assign(b, { soldiers: 0 })]);
    assert.strictEqual(end.winner, 'player1');
    await until('both ends', async () => commands(a.c, 'onDuelEnd').length === 1
      && commands(b.c, 'onDuelEnd').length === 1);
    const endA = commands(a.c, 'onDuelEnd')[0].body;
    const endB = commands(b.c, 'onDuelEnd')[0].body;
    assert.strictEqual(endA.duelEnd.win, true);
    assert.strictEqual(endB.duelEnd.win, false);
    assert.deepStrictEqual(endA.duelEnd.reward, Duel.REWARD_WIN);
    assert.deepStrictEqual(endB.duelEnd.reward, Duel.REWARD_LOSE);
    assert.strictEqual((await duelOf(b.uid)).myWin, false);

    // Each player's choices were its own, none made for it, and every command reached both.
    const rounds = (await duelOf(a.uid)).rounds;
    assert.ok(rounds.length >= 1);
    for (const r of rounds) {
      assert.deepStrictEqual([r.player1Choose.soldierNum, r.player2Choose.soldierNum], [3, 0]);
      for (const side of ['player1Choose', 'player2Choose']) {
        assert.ok(!r[side].timeout && !r[side].autoBattle, 'round ' + r.roundNum + ' ' + side);
      }
    }
    for (const sub of ['onDuelStart', 'onRoundStart', 'onRoundEnd', 'onDuelEnd']) {
      assert.strictEqual(commands(a.c, sub).length, commands(b.c, sub).length, sub);
    }
    assert.strictEqual(commands(a.c, 'onRoundStart').length, rounds.length);
    // Each hears the other's choices, not its own.
    assert.strictEqual(commands(a.c, 'onPlayerChoosed').length, rounds.length);
    assert.ok(commands(a.c, 'onPlayerChoosed').every((p) => p.body.choose.playerName === 'player2'));
    assert.ok(commands(b.c, 'onPlayerChoosed').every((p) => p.body.choose.playerName === 'player1'));

    // Both counted a free fight, told before the end of the duel.
    for (const p of [a, b]) {
      const i = p.c.arrivals.findIndex((x) => x.route === 'hall.freeIntroChange');
      const j = p.c.arrivals.findIndex((x) => x.route === 'battle.onBattleCommand' && x.body.subroute === 'onDuelEnd');
      assert.ok(i >= 0 && i < j, 'the free count before the end');
      assert.deepStrictEqual(p.c.arrivals[i].body, { times: { num: 1, total: 5 } });
      assert.deepStrictEqual(await p.c.request('main.battleHandler.getFreeBattleTimes', {}),
        { code: 200, num: 1, total: 5 });
    }
    // The result screen's challenge again: the same queue, open again after the end.
    assert.deepStrictEqual(await a.c.request(H + 'joinFreeBattle', {}), { code: 200 });
    assert.deepStrictEqual(await a.c.request(H + 'leaveFreeBattle', {}), { code: 200 });
    a.c.close();
    b.c.close();
  });

test('leave takes the player out of the queue; a leave while not queued still answers', async () => {
  const a = await server.enterPlayer('leave-a');
  const b = await server.enterPlayer('leave-b');
  assert.deepStrictEqual(await a.c.request(H + 'leaveLadderBattle', {}), { code: 200 });
  assert.deepStrictEqual(await a.c.request(H + 'joinLadderBattle', {}), { code: 200 });
  assert.deepStrictEqual((await hallState()).queues.ladder, [String(a.uid)]);
  assert.deepStrictEqual(await a.c.request(H + 'leaveLadderBattle', {}), { code: 200 });
  assert.deepStrictEqual((await hallState()).queues.ladder, []);
  // B now waits alone: nobody is paired with the one who left.
  assert.deepStrictEqual(await b.c.request(H + 'joinLadderBattle', {}), { code: 200 });
  await sleep(300);
  assert.strictEqual(a.c.arrivals.some((p) => p.route === 'onOpponentFound'), false);
  assert.strictEqual(b.c.arrivals.some((p) => p.route === 'onOpponentFound'), false);
  assert.deepStrictEqual((await hallState()).queues.ladder, [String(b.uid)]);
  assert.deepStrictEqual(await b.c.request(H + 'leaveLadderBattle', {}), { code: 200 });
  a.c.close();
  b.c.close();
});

test('a second join while queued, in any mode, or while in a duel is refused', async () => {
  const a = await server.enterPlayer('twice');
  assert.deepStrictEqual(await a.c.request(H + 'joinArenaBattle', {}), { code: 200 });
  for (const route of ['joinArenaBattle', 'joinFreeBattle']) {
    const again = await a.c.request(H + route, {});
    assert.strictEqual(again.errcode, Hall.ERR_QUEUED, route);
    assert.ok(again.errmsg, route);
  }
  assert.deepStrictEqual((await hallState()).queues.arena, [String(a.uid)], 'still queued once');
  // Paired with the simulated player: in a duel now.
  assert.strictEqual((await server.raw('GET', '/_test/hall/bot?type=3')).status, 200);
  await a.c.nextPush('onOpponentFound');
  const inDuel = await a.c.request(H + 'joinFreeBattle', {});
  assert.strictEqual(inDuel.errcode, Hall.ERR_IN_DUEL);
  assert.ok(inDuel.errmsg);
  assert.strictEqual((await battle(a.c, 'escapeDuel')).code, 200);
  assert.deepStrictEqual(await a.c.request(H + 'joinFreeBattle', {}), { code: 200 }, 'open again once it ended');
  assert.deepStrictEqual(await a.c.request(H + 'leaveFreeBattle', {}), { code: 200 });
  a.c.close();
});

test('a player left waiting hears onHallTimeout after the wait and is out of the queue', async () => {
  assert.strictEqual((await server.raw('GET', '/_test/faults?hallTimeout=400')).status, 200);
  try {
    await until('the shorter wait', async () => (await hallState()).timeoutMs === 400);
    const a = await server.enterPlayer('timeout');
    const asked = Date.now();
    assert.deepStrictEqual(await a.c.request(H + 'joinFreeBattle', {}), { code: 200 });
    assert.deepStrictEqual(await a.c.nextPush('onHallTimeout', 3000), {});
    assert.ok(Date.now() - asked >= 350, 'not before the wait');
    assert.deepStrictEqual((await hallState()).queues.free, []);
    assert.strictEqual(a.c.arrivals.some((p) => p.route === 'onOpponentFound'), false);
    a.c.close();
  } finally {
    await server.raw('GET', '/_test/faults?hallTimeout=0');
    await until('the default wait', async () => (await hallState()).timeoutMs === Hall.TIMEOUT_MS);
  }
  assert.strictEqual((await server.raw('GET', '/_test/faults?hallTimeout=-1')).status, 400);
});

test('a dropped connection leaves the queue', async () => {
  const a = await server.enterPlayer('drop');
  assert.deepStrictEqual(await a.c.request(H + 'joinFreeBattle', {}), { code: 200 });
  assert.deepStrictEqual((await hallState()).queues.free, [String(a.uid)]);
  await a.c.close();
  await until('the queue to empty', async () => (await hallState()).queues.free.length === 0);
  // The next player is not paired with the one who went.
  const b = await server.enterPlayer('after-drop');
  assert.deepStrictEqual(await b.c.request(H + 'joinFreeBattle', {}), { code: 200 });
  assert.deepStrictEqual((await hallState()).queues.free, [String(b.uid)]);
  assert.deepStrictEqual(await b.c.request(H + 'leaveFreeBattle', {}), { code: 200 });
  b.c.close();
});

test('the simulated second player: waits for one person, a second one is refused, unknown modes too', async () => {
  const bot = await server.raw('GET', '/_test/hall/bot?type=1');
  assert.strictEqual(bot.status, 200);
  assert.deepStrictEqual(bot.body.queues.free, ['bot']);
  assert.strictEqual((await server.raw('GET', '/_test/hall/bot?type=1')).status, 409);
  assert.strictEqual((await server.raw('GET', '/_test/hall/bot?type=4')).status, 400);
  const a = await server.enterPlayer('bot-free');
  assert.deepStrictEqual(await a.c.request(H + 'joinFreeBattle', {}), { code: 200 });
  await a.c.nextPush('onOpponentFound');
  const d = await battle(a.c, 'getDuel');
  assert.strictEqual(d.duel.myPlayerName, 'player2', 'the simulated player waited first');
  assert.strictEqual(d.duel.player1.uid, Hall.BOT_UID);
  assert.strictEqual(d.duel.battleType, 2);
  assert.strictEqual((await battle(a.c, 'readyDuel')).code, 200);
  await until('the start', async () => (await duelOf(a.uid)).state === 'started');
  // The simulated player plays by itself: only the person's choices are asked for.
  const end = await play([Object.assign(a, { soldiers: 2 })]);
  assert.strictEqual(end.ended, true);
  assert.deepStrictEqual((await hallState()).queues.free, []);
  a.c.close();
});

test('the free fights are the day\'s: a new day of the back-end\'s clock counts from 0 again', async () => {
  const a = await server.enterPlayer('free-day');
  assert.deepStrictEqual(await a.c.request('main.battleHandler.getFreeBattleTimes', {}), { code: 200, num: 0, total: 5 });
  assert.strictEqual((await server.raw('GET', '/_test/hall/bot?type=1')).status, 200);
  assert.deepStrictEqual(await a.c.request(H + 'joinFreeBattle', {}), { code: 200 });
  await a.c.nextPush('onOpponentFound');
  assert.strictEqual((await battle(a.c, 'escapeDuel')).code, 200);
  assert.deepStrictEqual(await a.c.nextPush('hall.freeIntroChange'), { times: { num: 1, total: 5 } });
  assert.strictEqual((await a.c.request('main.battleHandler.getFreeBattleTimes', {})).num, 1);
  assert.strictEqual((await a.c.request('main.userAccountHandler._testAdvanceClock', { ms: 86400000 })).code, 200);
  assert.deepStrictEqual(await a.c.request('main.battleHandler.getFreeBattleTimes', {}), { code: 200, num: 0, total: 5 });
  a.c.close();
});

test('a ladder duel moves the standing: +25 won, -15 lost, never below 0, pushed with the changed keys',
  async () => {
    const L = 'main.ladderHandler.';
    const a = await server.enterPlayer('ladder-win');
    const b = await server.enterPlayer('ladder-lose');
    await a.c.request(L + '_testSetScore', { score: 1000, wintimes: 2, losetimes: 1 });
    await b.c.request(L + '_testSetScore', { score: 10, wintimes: 2, losetimes: 1 });
    for (const p of [a, b]) {
      await p.c.nextPush('hall.ladderIntroChange');
      p.before = await p.c.request(L + 'getMyScore', {});
      assert.deepStrictEqual(await p.c.request(H + 'joinLadderBattle', {}), { code: 200 });
    }
    await a.c.nextPush('onOpponentFound');
    await b.c.nextPush('onOpponentFound');
    assert.strictEqual((await battle(a.c, 'getDuel')).duel.battleType, 3);
    // B gives up: A wins.
    assert.strictEqual((await battle(b.c, 'escapeDuel')).code, 200);
    // [player, score after, the count that changed, its value]
    for (const [p, after, count, value] of [[a, 1025, 'wintimes', 3], [b, 0, 'losetimes', 2]]) {
      const change = await p.c.nextPush('hall.ladderIntroChange');
      const now = await p.c.request(L + 'getMyScore', {});
      assert.strictEqual(now.score, after, p.c === a.c ? 'won' : 'lost, not below 0');
      assert.strictEqual(change.score, after);
      assert.strictEqual(change[count], value);
      assert.strictEqual(now[count], value);
      assert.ok(!((count === 'wintimes' ? 'losetimes' : 'wintimes') in change), 'only the changed count');
      assert.strictEqual(now[count === 'wintimes' ? 'losetimes' : 'wintimes'], count === 'wintimes' ? 1 : 2);
      assert.strictEqual(change.rank, now.rank);
      assert.strictEqual(change.times.num, ((p.before.times && p.before.times.num) || 0) + 1);
      assert.deepStrictEqual(now.times, change.times);
    }
    assert.ok((await a.c.request(L + 'getMyScore', {})).rank < (await b.c.request(L + 'getMyScore', {})).rank);
    a.c.close();
    b.c.close();
  });

// The hall alone, on a clock of the test's own.
function fakeHall(running = new Set()) {
  const env = { t: 0, timers: [], pushes: [], started: [],
    setTimer: (fn, ms) => { const h = { at: env.t + ms, fn }; env.timers.push(h); return h; },
    clearTimer: (h) => { env.timers = env.timers.filter((x) => x !== h); },
    timeoutMs: () => 1000,
    push: (who, route) => env.pushes.push([String(who.uid), route]),
    inDuel: (uid, cb) => cb(running.has(String(uid))),
    startDuel: (a, b, type, cb) => { env.started.push([a.bot ? 'bot' : a.uid, b.bot ? 'bot' : b.uid, type]); cb(env.fail || null); },
  };
  env.advance = (ms) => {
    env.t += ms;
    for (const h of env.timers.filter((x) => x.at <= env.t)) {
      env.timers = env.timers.filter((x) => x !== h);
      h.fn();
    }
  };
  return { env, hall: new Hall(env) };
}

test('hall rules: one queue per mode with its battle type, the wait, a failed start', () => {
  const { env, hall } = fakeHall();
  const replies = [];
  const r = (x) => replies.push(x);
  hall.join(1, { uid: 1 }, r);
  hall.join(2, { uid: 2 }, r);
  hall.join(3, { uid: 3 }, r);
  assert.deepStrictEqual(env.started, [], 'different modes do not pair');
  hall.join(1, { uid: 4 }, r);
  hall.join(2, { uid: 5 }, r);
  hall.join(3, { uid: 6 }, r);
  assert.deepStrictEqual(env.started, [[1, 4, 2], [2, 5, 3], [3, 6, 8]]);
  assert.ok(replies.every((x) => x.code === 200));
  assert.deepStrictEqual(env.pushes.map((p) => p[1]), Array(6).fill('onOpponentFound'));
  env.advance(5000);
  assert.deepStrictEqual(env.pushes.filter((p) => p[1] === 'onHallTimeout'), [], 'a paired player has no wait left');
  // The wait: just before it nothing, at it the push.
  hall.join(1, { uid: 7 }, r);
  env.advance(999);
  assert.strictEqual(env.pushes.length, 6);
  env.advance(1);
  assert.deepStrictEqual(env.pushes[6], ['7', 'onHallTimeout']);
  // A duel that cannot start sends both back as a wait that found nobody.
  env.fail = new Error('no battle back-end');
  hall.join(1, { uid: 8 }, r);
  hall.join(1, { uid: 9 }, r);
  assert.deepStrictEqual(env.pushes.slice(7), [['8', 'onHallTimeout'], ['9', 'onHallTimeout']]);
  assert.deepStrictEqual(hall.snapshot().pairing, []);
  // Two simulated players never make a duel.
  env.fail = null;
  assert.strictEqual(hall.addBot(2), null);
  assert.ok(hall.addBot(2));
  assert.strictEqual(env.started.length, 4);
});

test('a duel of two players starts when both are ready, or after the ready wait without the missing one', () => {
  const made = () => {
    const env = { t: 0, timers: [], sent: [], now: () => env.t,
      setTimer: (fn, ms) => { const h = { at: env.t + ms, fn }; env.timers.push(h); return h; },
      clearTimer: (h) => { env.timers = env.timers.filter((x) => x !== h); },
      send: (uid, c) => env.sent.push([uid, c.subroute]), grant: (u, r, w, done) => done() };
    const card = { cardid: 2001, cardorderid: 1, leadership: 2, power: 100 };
    const d = new Duel(env, { duelid: 'p', battleType: 2, readyWaitMs: 1000, sides: {
      player1: { kind: 'human', who: { uid: 1 }, cards: [card] },
      player2: { kind: 'human', who: { uid: 2 }, cards: [card] } } });
    return { env, d };
  };
  const both = made();
  both.d.ready('1');
  both.d.ready('1');
  assert.strictEqual(both.d.state, 'created', 'one client twice is not both');
  both.d.ready('2');
  assert.strictEqual(both.d.state, 'started');
  assert.deepStrictEqual(both.env.sent.filter((s) => s[1] === 'onDuelStart').map((s) => s[0]), ['1', '2']);
  assert.deepStrictEqual(both.env.timers.filter((t) => t.at === 1000), [], 'the ready wait ended with the start');

  const one = made();
  one.d.ready('2');
  one.env.t = 999;
  for (const h of one.env.timers.filter((x) => x.at <= 999)) h.fn();
  assert.strictEqual(one.d.state, 'created');
  one.env.t = 1000;
  for (const h of one.env.timers.filter((x) => x.at <= 1000)) h.fn();
  assert.strictEqual(one.d.state, 'started', 'the wait starts it without player1');
});
