'use strict';
// The story campaign of the simulated server: the progress of a new player, the drama's end, the story
// duel's start (energy, refusals), a won duel's progress pushes before the duel's end, the chapter draw
// after the duel's own draw, and the test route that sets a progress.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const story = require('../game/story');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const enter = () => server.enterPlayer('story');
const call = (c, name, body) => c.request('main.storyHandler.' + name, body || {});
const progressOf = async (c) => (await call(c, 'getProgress')).progress;
const rec = (mapStageId, stageLevelId, passHardType = 0, isFirstLoad = 1) =>
  ({ mapStageId, stageLevelId, passHardType, isFirstLoad });
// Chapter c with levels 1..n, each passed at `pass` but the last (not passed yet).
const chapterUpTo = (c, n, pass = 1) => Array.from({ length: n }, (_, i) => rec(c, i + 1, i + 1 < n ? pass : 0));
// Chapter c with every level passed at 3.
const fullChapter = (c) => Array.from({ length: story.levelCount(c) }, (_, i) => rec(c, i + 1, 3));
const duelState = async (uid) => (await server.raw('GET', '/_test/duel?uid=' + uid)).body;
const battle = (c, name, body) => c.request('battle.battleHandler.' + name, body || {});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function setAccount(c, accountInfo) {
  const r = await c.request('main.userAccountHandler._testSetAccount', { accountInfo });
  assert.strictEqual(r.code, 200, JSON.stringify(r));
  await c.nextPush('onRemoteUserAccountChanged');
}

async function setProgress(c, progress) {
  const r = await call(c, '_testSetProgress', { progress });
  assert.strictEqual(r.code, 200, JSON.stringify(r));
}

// The player's first cards (leadership 2, 4, 3, 3; power 120, 260, 180, 170) beat the computer's with three
// soldiers each on cards 1 to 3: 260 + 180 + 170 takes its 500 life in round 3.
const WINNING = [{ cardIndex: 1, soldierNum: 3 }, { cardIndex: 2, soldierNum: 3 }, { cardIndex: 3, soldierNum: 3 },
  { cardIndex: 0, soldierNum: 3 }];

// Plays the running duel to its end, won or escaped; gives the end and the routes of every push that came with
// it (from the challenge's account push on), in arrival order, battle commands by their subroute.
async function playDuel(c, win) {
  const from = c.arrivals.length;
  assert.strictEqual((await battle(c, 'readyDuel')).code, 200);
  let round = 0;
  for (;;) {
    const b = await c.nextPush('battle.onBattleCommand');
    if (b.subroute === 'onRoundStart') {
      if (!win) {
        assert.strictEqual((await battle(c, 'escapeDuel')).code, 200);
      } else {
        const r = await battle(c, 'chooseCardFight', Object.assign({ abuse: false, inspire: false }, WINNING[round++]));
        assert.strictEqual(r.code, 200, JSON.stringify(r));
      }
    }
    if (b.subroute === 'onDuelEnd') {
      const routes = c.arrivals.slice(from).map((p) => (p.route === 'battle.onBattleCommand' ? p.body.subroute : p.route))
        .filter((r) => !/^on(Broadcast|Round|Player|DuelStart|Choose)/.test(r));
      return { end: b.duelEnd, routes };
    }
  }
}

// The story pushes that came since `from`, their bodies' records.
const storyPushes = (c, from) => c.arrivals.slice(from).filter((p) => p.route === 'storyNewLevel').map((p) => p.body.data);

async function challengeAndPlay(p, chapterId, levelId, hardType, win = true) {
  const ch = await call(p.c, 'challenge', { chapterId, levelId, hardType });
  assert.strictEqual(ch.code, 200, JSON.stringify(ch));
  await p.c.nextPush('onRemoteUserAccountChanged');
  const from = p.c.arrivals.length;
  const played = await playDuel(p.c, win);
  assert.strictEqual(played.end.win, win);
  return Object.assign(played, { pushed: storyPushes(p.c, from) });
}

test('a new player and a veteran start at level 1-1 before its drama; the drama\'s end is kept', async () => {
  const fresh = await enter();
  assert.deepStrictEqual(await progressOf(fresh.c), [rec(1, 1, 0, 0)]);
  await fresh.c.close();
  await server.get('/_test/players?kind=veteran');
  try {
    const vet = await enter();
    assert.deepStrictEqual(await progressOf(vet.c), [rec(1, 1, 0, 0)]);
    const guides = (await vet.c.request('main.guideHandler.getGuideInfo', {})).guides;
    const step = (name) => (guides.find((g) => g.guideName === name) || { step: 0 }).step;
    for (const [name, want] of [['chapt_intro_1', 1], ['chapt_intro_4', 1], ['guide7_a', 1], ['guide7_c', 1],
      ['guide_dig', 1], ['guide_tower', 2], ['guide3', 1], ['guide2', 6]]) {
      assert.strictEqual(step(name), want, name);
    }
    assert.deepStrictEqual(await call(vet.c, 'firstLoadOver', { chapterId: 1, levelId: 1 }), { code: 200 });
    assert.deepStrictEqual(await progressOf(vet.c), [rec(1, 1, 0, 1)]);
    // Numeric texts are read as numbers; a level not reached or a bad request is refused and changes nothing.
    assert.deepStrictEqual(await call(vet.c, 'firstLoadOver', { chapterId: '1', levelId: '1' }), { code: 200 });
    for (const [msg, code] of [[{ chapterId: 1, levelId: 2 }, story.ERR_NOT_REACHED],
      [{ chapterId: 2, levelId: 1 }, story.ERR_NOT_REACHED], [{ chapterId: 1 }, 400], [{ chapterId: 'x', levelId: 1 }, 400]]) {
      const r = await call(vet.c, 'firstLoadOver', msg);
      assert.strictEqual(r.errcode, code, JSON.stringify(msg));
      assert.ok(r.errmsg, JSON.stringify(msg));
    }
    assert.deepStrictEqual(await progressOf(vet.c), [rec(1, 1, 0, 1)]);
    await vet.c.close();
  } finally {
    await server.get('/_test/players?kind=new');
  }
});

test('a challenge makes the story duel of its level and takes its energy; too little energy is 2003', async () => {
  const p = await enter();
  const energy = (await p.c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo.energy;
  const ch = await call(p.c, 'challenge', { chapterId: 1, levelId: 1, hardType: 1 });
  assert.strictEqual(ch.code, 200, JSON.stringify(ch));
  const paid = await p.c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(paid.accountInfo.energy, energy - story.ENERGY_COST);
  const d = await duelState(p.uid);
  assert.strictEqual(d.duelid, ch.duelid);
  assert.strictEqual(d.battleType, 1);
  assert.deepStrictEqual(d.story, { chapter: 1, level: 1, hardType: 1 });
  const got = await battle(p.c, 'getDuel');
  assert.strictEqual(got.duel.battleType, 1);
  await sleep(100);
  assert.ok(!p.c.pushes.some((x) => x.route === 'requestFright'), 'a story duel is entered by the client itself');

  // Exactly the cost left starts one more; one point less is refused without a duel or a charge.
  for (const [left, ok] of [[story.ENERGY_COST, true], [story.ENERGY_COST - 1, false], [0, false]]) {
    await setAccount(p.c, { energy: left });
    const before = (await duelState(p.uid)).duelid;
    const r = await call(p.c, 'challenge', { chapterId: 1, levelId: 1, hardType: 1 });
    if (ok) {
      assert.strictEqual(r.code, 200, JSON.stringify(r));
      assert.strictEqual((await p.c.nextPush('onRemoteUserAccountChanged')).accountInfo.energy, 0);
      assert.notStrictEqual((await duelState(p.uid)).duelid, before);
    } else {
      assert.deepStrictEqual(r, { errcode: story.ERR_NO_ENERGY, errmsg: '体力不足' }, String(left));
      assert.strictEqual((await duelState(p.uid)).duelid, before, String(left));
      const a = (await p.c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
      assert.strictEqual(a.energy, left);
    }
  }
  await p.c.close();
});

test('challenge refusals: a level not reached, a difficulty not open from player level 7, bad requests', async () => {
  const cases = [
    // Below player level 7 every difficulty of a reached level is open.
    { level: 1, progress: [rec(1, 1, 0)], msg: [1, 1, 3], ok: true },
    { level: 6, progress: [rec(1, 1, 0)], msg: [1, 1, 2], ok: true },
    // From level 7 difficulty d opens once d - 1 is passed.
    { level: 7, progress: [rec(1, 1, 0)], msg: [1, 1, 1], ok: true },
    { level: 7, progress: [rec(1, 1, 0)], msg: [1, 1, 2], code: story.ERR_DIFFICULTY_LOCKED },
    { level: 12, progress: [rec(1, 1, 1)], msg: [1, 1, 2], ok: true },
    { level: 12, progress: [rec(1, 1, 1)], msg: [1, 1, 3], code: story.ERR_DIFFICULTY_LOCKED },
    { level: 12, progress: [rec(1, 1, 2)], msg: [1, 1, 3], ok: true },
    { level: 12, progress: [rec(1, 1, 3), rec(1, 2, 0)], msg: ['1', '2', '1'], ok: true },
    // Levels and chapters not reached.
    { level: 1, progress: [rec(1, 1, 0)], msg: [1, 2, 1], code: story.ERR_NOT_REACHED },
    { level: 1, progress: chapterUpTo(1, 10), msg: [2, 1, 1], code: story.ERR_NOT_REACHED },
    // Bad requests.
    { level: 1, progress: [rec(1, 1, 0)], msg: [1, 1, 0], code: 400 },
    { level: 1, progress: [rec(1, 1, 0)], msg: [1, 1, 4], code: 400 },
    { level: 1, progress: [rec(1, 1, 0)], msg: [1, 1, 'hard'], code: 400 },
    { level: 1, progress: [rec(1, 1, 0)], msg: [0, 1, 1], code: 400 },
  ];
  const p = await enter();
  for (const k of cases) {
    const name = JSON.stringify(k);
    await setProgress(p.c, k.progress);
    await setAccount(p.c, { energy: 40 });
    const lv = await p.c.request('main.userAccountHandler._testGainExp', { level: k.level });
    assert.strictEqual(lv.code, 200, name);
    await p.c.nextPush('onRemoteUserAccountChanged');
    const before = await duelState(p.uid);
    const [chapterId, levelId, hardType] = k.msg;
    const r = await call(p.c, 'challenge', { chapterId, levelId, hardType });
    if (k.ok) {
      assert.strictEqual(r.code, 200, name + ' ' + JSON.stringify(r));
      assert.strictEqual((await p.c.nextPush('onRemoteUserAccountChanged')).accountInfo.energy, 40 - story.ENERGY_COST);
      assert.deepStrictEqual((await duelState(p.uid)).story,
        { chapter: Number(chapterId), level: Number(levelId), hardType: Number(hardType) }, name);
    } else {
      assert.strictEqual(r.errcode, k.code, name + ' ' + JSON.stringify(r));
      assert.ok(typeof r.errmsg === 'string' && r.errmsg.length > 0, name);
      assert.strictEqual((await duelState(p.uid)).duelid, before.duelid, name);
    }
  }
  await p.c.close();
});

test('a won story duel raises the level and opens the next, pushed before the duel\'s end; a loss changes nothing',
  async () => {
    const cases = [
      { name: 'first pass within a chapter', progress: [rec(1, 1, 0, 0)], play: [1, 1, 1],
        pushed: [rec(1, 1, 1, 0), Object.assign(rec(1, 2, 0, 0), { isNew: '1' })],
        after: [rec(1, 1, 1, 0), rec(1, 2, 0, 0)], award: false },
      { name: 'the last level of a chapter opens the next chapter', progress: chapterUpTo(1, 10), play: [1, 10, 2],
        pushed: [rec(1, 10, 2), Object.assign(rec(2, 1, 0, 0), { isNew: '1' })],
        after: chapterUpTo(1, 10).map((r, i) => (i === 9 ? rec(1, 10, 2) : r)).concat([rec(2, 1, 0, 0)]), award: true },
      { name: 'the last level of the last chapter opens nothing',
        progress: [1, 2, 3, 4, 5, 6, 7].flatMap((c) => fullChapter(c)).concat(chapterUpTo(8, story.levelCount(8))),
        play: [8, story.levelCount(8), 1], pushed: [rec(8, story.levelCount(8), 1)], award: true },
      { name: 'a replay at a higher difficulty raises the stars, no new level', progress: [rec(1, 1, 1), rec(1, 2, 0)],
        play: [1, 1, 3], pushed: [rec(1, 1, 3)], after: [rec(1, 1, 3), rec(1, 2, 0)], award: false },
      { name: 'a replay at a lower difficulty keeps the stars', progress: [rec(1, 1, 2), rec(1, 2, 0)],
        play: [1, 1, 1], pushed: [rec(1, 1, 2)], after: [rec(1, 1, 2), rec(1, 2, 0)], award: false },
      { name: 'a first pass of an earlier level opens nothing', progress: [rec(1, 1, 0), rec(1, 2, 0)],
        play: [1, 1, 1], pushed: [rec(1, 1, 1)], after: [rec(1, 1, 1), rec(1, 2, 0)], award: false },
      { name: 'a lost duel changes nothing', progress: [rec(1, 1, 0, 0)], play: [1, 1, 1], win: false, pushed: [],
        after: [rec(1, 1, 0, 0)], award: false },
    ];
    assert.strictEqual(story.levelCount(1), 10);
    assert.strictEqual(story.levelCount(8), 6);
    for (const k of cases) {
      const p = await enter();
      await setProgress(p.c, k.progress);
      const win = k.win !== false;
      const played = await challengeAndPlay(p, ...k.play, win);
      assert.deepStrictEqual(played.pushed, k.pushed, k.name);
      // The account's push, then the level records, then the duel's end; the chapter's draw waits behind the
      // duel's own draw, so no "storyAward" comes yet.
      const want = ['onRemoteUserAccountChanged'].concat(k.pushed.map(() => 'storyNewLevel'), ['onDuelEnd']);
      assert.deepStrictEqual(played.routes, want, k.name);
      const after = await progressOf(p.c);
      if (k.after) assert.deepStrictEqual(after, k.after, k.name);
      else assert.deepStrictEqual(after.slice(-1), [rec(8, story.levelCount(8), 1)], k.name);
      assert.strictEqual((await p.c.request('main.towerHandler.hasAward', {})).hasAward, win, k.name);
      // The duel's own draw ends: a chapter completed now gets its own draw.
      const from = p.c.arrivals.length;
      assert.strictEqual((await p.c.request('main.towerHandler.completeTowerCardAward', {})).code, 200);
      if (k.award) {
        assert.deepStrictEqual(await p.c.nextPush('storyAward'), { mapStageId: k.play[0], drawCard: 1 }, k.name);
        assert.strictEqual((await p.c.request('main.towerHandler.hasAward', {})).hasAward, true, k.name);
      } else {
        await sleep(150);
        assert.ok(!p.c.arrivals.slice(from).some((x) => x.route === 'storyAward'), k.name);
        assert.strictEqual((await p.c.request('main.towerHandler.hasAward', {})).hasAward, false, k.name);
      }
      await p.c.close();
    }
  });

test('the chapter draw comes once, only after the waiting draw is completed, and a replay earns no other', async () => {
  const p = await enter();
  await setProgress(p.c, chapterUpTo(1, 10));
  await challengeAndPlay(p, 1, 10, 1);
  // A draw still open keeps the chapter's waiting: drawing a card does not complete it.
  const drawn = await p.c.request('main.towerHandler.getAward2', { index: 1 });
  assert.strictEqual(drawn.code, 200, JSON.stringify(drawn));
  await sleep(150);
  assert.ok(!p.c.arrivals.some((x) => x.route === 'storyAward'));
  await p.c.request('main.towerHandler.completeTowerCardAward', {});
  assert.deepStrictEqual(await p.c.nextPush('storyAward'), { mapStageId: 1, drawCard: 1 });
  // The chapter's draw is an ordinary draw: its first card is free, and completing it brings nothing more.
  assert.strictEqual((await p.c.request('main.towerHandler.getAward2', { index: 2 })).code, 200);
  await p.c.request('main.towerHandler.completeTowerCardAward', {});
  // Passing the chapter's last level again, higher, earns no second chapter draw.
  await challengeAndPlay(p, 1, 10, 2);
  await p.c.request('main.towerHandler.completeTowerCardAward', {});
  await sleep(150);
  assert.strictEqual(p.c.arrivals.filter((x) => x.route === 'storyAward').length, 1);
  assert.strictEqual((await p.c.request('main.towerHandler.hasAward', {})).hasAward, false);
  await p.c.close();
});

test('the progress test route takes whole chapters from level 1 and refuses gaps and bad records', async () => {
  const p = await enter();
  const good = [rec(2, 1, 0, 0), rec(1, 2, 3), rec(1, 1, 3)];
  const set = await call(p.c, '_testSetProgress', { progress: good });
  assert.strictEqual(set.code, 200, JSON.stringify(set));
  const sorted = [rec(1, 1, 3), rec(1, 2, 3), rec(2, 1, 0, 0)];
  assert.deepStrictEqual(set.progress, sorted);
  assert.deepStrictEqual(await progressOf(p.c), sorted);
  const bad = [
    [],
    'x',
    [rec(1, 2)],
    [rec(1, 1), rec(1, 3)],
    [rec(1, 1), rec(3, 1)],
    [rec(1, 1), rec(1, 1)],
    [rec(1, 1, 4)],
    [rec(1, 1, 0, 2)],
    [{ mapStageId: 'a', stageLevelId: 1 }],
  ];
  for (const progress of bad) {
    const r = await call(p.c, '_testSetProgress', { progress });
    assert.strictEqual(r.errcode, 400, JSON.stringify(progress));
    assert.deepStrictEqual(await progressOf(p.c), sorted, JSON.stringify(progress));
  }
  await p.c.close();
});

test('the HTTP test routes read and set a player\'s progress and the options of the story duels', async () => {
  const p = await enter();
  const look = async (q = '') => server.raw('GET', '/_test/story?uid=' + p.uid + q);
  const first = await look();
  assert.strictEqual(first.status, 200, JSON.stringify(first));
  assert.deepStrictEqual(first.body.progress, [rec(1, 1, 0, 0)]);
  assert.strictEqual(first.body.latest, '1-1');
  const cases = [
    { q: 'upTo=1-3', count: 3, latest: '1-3', levels: { '1-1': [1, 1], '1-2': [1, 1], '1-3': [0, 0] } },
    { q: 'upTo=3-2&pass=3', count: 2 * 10 + 2, latest: '3-2', levels: { '1-10': [3, 1], '2-10': [3, 1], '3-2': [0, 0] } },
    { q: 'progress=' + encodeURIComponent('1-1-2-1,1-2'), count: 2, latest: '1-2', levels: { '1-1': [2, 1], '1-2': [0, 1] } },
    { q: 'upTo=1-11', status: 400 },
    { q: 'upTo=9-1', status: 400 },
    { q: 'upTo=1-2&pass=4', status: 400 },
    { q: 'progress=1-2', status: 400 },
  ];
  let kept = first.body.progress;
  for (const k of cases) {
    const r = await server.raw('GET', '/_test/story/set?uid=' + p.uid + '&' + k.q);
    assert.strictEqual(r.status, k.status || 200, k.q + ' ' + JSON.stringify(r.body));
    const now = (await look()).body;
    if (k.status) {
      assert.deepStrictEqual(now.progress, kept, k.q);
      continue;
    }
    assert.strictEqual(now.count, k.count, k.q);
    assert.strictEqual(now.latest, k.latest, k.q);
    for (const [id, [pass, seen]] of Object.entries(k.levels)) {
      assert.deepStrictEqual(now.levels[id], { passHardType: pass, isFirstLoad: seen }, k.q + ' ' + id);
    }
    // The client is told the same.
    assert.deepStrictEqual(await progressOf(p.c), now.progress, k.q);
    kept = now.progress;
  }

  // The story duels made from now on take the options; clear gives the defaults back.
  const opts = await server.raw('GET', '/_test/story/duel?life=100&window=60000');
  assert.deepStrictEqual(opts.body, { duel: { life: '100', window: '60000' } });
  assert.strictEqual((await server.raw('GET', '/_test/story/duel?life=x')).status, 400);
  await setAccount(p.c, { energy: 40 });
  for (const [life, q] of [[100, null], [500, 'clear=1']]) {
    if (q) await server.raw('GET', '/_test/story/duel?' + q);
    // Difficulty 2: level 1-2's easy duel is a tutorial with an opponent of its own.
    const ch = await call(p.c, 'challenge', { chapterId: 1, levelId: 2, hardType: 2 });
    assert.strictEqual(ch.code, 200, JSON.stringify(ch));
    assert.deepStrictEqual((await duelState(p.uid)).lives, { player1: life, player2: life });
  }
  await p.c.close();
  assert.strictEqual((await server.raw('GET', '/_test/story?uid=99999999')).status, 200, 'an unknown uid is a new player');
});

// The tutorial levels' scripts, as a player who follows them chooses: (round, soldiers left) -> the choice.
const SCRIPTS = {
  '1-1-1': (round, left) => ({ cardIndex: 3 - (round - 1), soldierNum: left }),
  '1-2-1': (round, left) => ({ cardIndex: round - 1, soldierNum: left }),
  '1-3-1': (round, left) => (round === 1 ? { cardIndex: 1, soldierNum: 0 } : { cardIndex: 0, soldierNum: left }),
  '1-4-1': (round) => (round === 1 ? { cardIndex: 0, soldierNum: 12 } : { cardIndex: 1, soldierNum: 0 }),
  '1-5-1': (round) => ({ cardIndex: [2, 0, 1, 3][round - 1], soldierNum: 3 }),
};

// Plays a story level's duel by its script: the opponent's start, each round's operations and the end.
async function playScripted(p, key) {
  const [chapterId, levelId, hardType] = key.split('-').map(Number);
  await setProgress(p.c, chapterUpTo(chapterId, levelId));
  const ch = await call(p.c, 'challenge', { chapterId, levelId, hardType });
  assert.strictEqual(ch.code, 200, JSON.stringify(ch));
  const { duel } = await battle(p.c, 'getDuel');
  assert.strictEqual((await battle(p.c, 'readyDuel')).code, 200);
  const rounds = [];
  let left = duel.player1.remainSoldierNum;
  for (;;) {
    const b = await p.c.nextPush('battle.onBattleCommand');
    if (b.subroute === 'onRoundStart') {
      const choice = SCRIPTS[key] ? SCRIPTS[key](b.round.roundNum, left) : { cardIndex: rounds.length, soldierNum: 0 };
      const r = await battle(p.c, 'chooseCardFight', Object.assign({ abuse: false, inspire: false }, choice));
      assert.strictEqual(r.code, 200, key + ' ' + JSON.stringify(r));
      left -= choice.soldierNum;
    }
    if (b.subroute === 'onRoundEnd') rounds.push(b.round.operations);
    if (b.subroute === 'onDuelEnd') return { player: duel.player1, opponent: duel.player2, end: b.duelEnd, rounds };
  }
}

test('a new player\'s guides are empty: "guide2" starts at step 0, before the opening battles', async () => {
  const p = await enter();
  const guides = (await p.c.request('main.guideHandler.getGuideInfo', {})).guides;
  assert.strictEqual((guides.find((g) => g.guideName === 'guide2') || { step: 0 }).step, 0);
  await p.c.close();
});

// What each tutorial script needs of its duel's round-end operations, round by round.
const attacks = (ops) => ops.filter((o) => o.step === 'trigger' && o.type === 28).length;
const lifeChanges = (ops) => ops.filter((o) => o.step === 'resolve' && o.target && o.target[0] && 'life' in o.target[0]).length;
const counts = (ops) => ops.filter((o) => o.step === 'calStrength').length;

test('the tutorial levels 1-1-1 to 1-5-1 are won by following their scripts; other levels keep the computer',
  async () => {
    const cases = [
      // Every round: a strength count (the strength hint) and an Attack (the power hint).
      { key: '1-1-1', tutorial: true, eachRound: (ops) => counts(ops) === 1 && attacks(ops) >= 1 },
      { key: '1-2-1', tutorial: true, eachRound: (ops) => attacks(ops) >= 1 },
      // Round 1 with no soldiers on card 2 still changes a life (the life hint).
      { key: '1-3-1', tutorial: true, round1: (ops) => lifeChanges(ops) >= 1 },
      { key: '1-4-1', tutorial: true, skill: true },
      { key: '1-5-1', tutorial: true, soldiersAtLeast: 5 },
      { key: '1-1-2', tutorial: false }, { key: '1-6-1', tutorial: false }, { key: '1-7-1', tutorial: false },
    ];
    for (const k of cases) {
      const p = await enter();
      const played = await playScripted(p, k.key);
      const want = k.tutorial ? [story.TUTORIAL_OPPONENT.life, story.TUTORIAL_OPPONENT.soldiers] : [500, 12];
      assert.deepStrictEqual([played.opponent.lifeStart, played.opponent.soldierStart], want, k.key);
      if (k.tutorial) assert.strictEqual(played.end.win, true, k.key);
      if (k.eachRound) assert.ok(played.rounds.length > 0 && played.rounds.every(k.eachRound), k.key);
      if (k.round1) assert.ok(k.round1(played.rounds[0]), k.key + ' ' + JSON.stringify(played.rounds[0]));
      if (k.soldiersAtLeast) assert.ok(played.player.soldierStart >= k.soldiersAtLeast, k.key);
      // The skill trigger comes in round 1 of 1-4-1 only, from the player's card at the computer, before the hits.
      const skills = played.rounds.map((ops) => ops.filter((o) => o.type === story.TUTORIAL_SKILL));
      if (k.skill) {
        assert.deepStrictEqual(skills[0], [{ step: 'trigger', type: story.TUTORIAL_SKILL, source: 'card1_0',
          target: ['player2'] }], k.key);
        const at = (ops, pred) => ops.findIndex(pred);
        assert.ok(at(played.rounds[0], (o) => o.type === story.TUTORIAL_SKILL) <
          at(played.rounds[0], (o) => o.type === 37), k.key);
        assert.ok(skills.slice(1).every((s) => s.length === 0), k.key);
      } else {
        assert.ok(skills.every((s) => s.length === 0), k.key);
      }
      await p.c.close();
    }
  });
