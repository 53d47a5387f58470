'use strict';
// The training course on the simulated server: the challenge of a training level (the duel it makes, its energy,
// its refusals), the push of a won training duel, and the guide steps the course's progress is.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const training = require('../game/training');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const enter = () => server.enterPlayer('training');
const challenge = (c, levelId) => c.request('main.storyHandler.challengeGuide', { levelId });
const duelState = async (uid) => (await server.raw('GET', '/_test/duel?uid=' + uid)).body;
const battle = (c, name, body) => c.request('battle.battleHandler.' + name, body || {});
const setGuide = async (uid, name, step) =>
  assert.strictEqual((await server.raw('GET', `/_test/guides/set?uid=${uid}&name=${name}&step=${step}`)).status, 200);
const energyOf = async (c) => (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo.energy;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function setEnergy(c, energy) {
  const r = await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { energy } });
  assert.strictEqual(r.code, 200, JSON.stringify(r));
  await c.nextPush('onRemoteUserAccountChanged');
}

// The starter deck beats the computer with three soldiers each on cards 1 to 3 (as the story duels are won).
const WINNING = [{ cardIndex: 1, soldierNum: 3 }, { cardIndex: 2, soldierNum: 3 }, { cardIndex: 3, soldierNum: 3 },
  { cardIndex: 0, soldierNum: 3 }];

// Plays the running duel to its end, won or escaped: the end and the routes that came with it, in order.
async function playDuel(c, win) {
  const from = c.arrivals.length;
  assert.strictEqual((await battle(c, 'readyDuel')).code, 200);
  let round = 0;
  for (;;) {
    const b = await c.nextPush('battle.onBattleCommand');
    if (b.subroute === 'onRoundStart') {
      if (!win) assert.strictEqual((await battle(c, 'escapeDuel')).code, 200);
      else assert.strictEqual((await battle(c, 'chooseCardFight',
        Object.assign({ abuse: false, inspire: false }, WINNING[round++]))).code, 200);
    }
    if (b.subroute === 'onDuelEnd') {
      const arrived = c.arrivals.slice(from);
      return { end: b.duelEnd, arrived,
        routes: arrived.map((p) => (p.route === 'battle.onBattleCommand' ? p.body.subroute : p.route))
          .filter((r) => !/^on(Broadcast|Round|Player|DuelStart|Choose)/.test(r)) };
    }
  }
}

test('a challenge makes the training duel of battle type 7 for level 0-N-0 and takes its energy', async () => {
  const p = await enter();
  const energy = await energyOf(p.c);
  assert.ok(energy >= training.ENERGY_COST);
  // Level 1 is open to a new player; numeric text is read as the number.
  for (const levelId of [1, '1']) {
    const before = await energyOf(p.c);
    const r = await challenge(p.c, levelId);
    assert.strictEqual(r.code, 200, JSON.stringify(r));
    assert.strictEqual(typeof r.duelid, 'string');
    const paid = await p.c.nextPush('onRemoteUserAccountChanged');
    assert.strictEqual(paid.accountInfo.energy, before - training.ENERGY_COST);
    const d = await duelState(p.uid);
    assert.strictEqual(d.duelid, r.duelid);
    assert.strictEqual(d.battleType, 7);
    assert.deepStrictEqual(d.story, { chapter: 0, level: 1, hardType: 0 });
    assert.strictEqual((await battle(p.c, 'getDuel')).duel.battleType, 7);
  }
  await sleep(100);
  assert.ok(!p.c.pushes.some((x) => x.route === 'requestFright'), 'the course enters the duel itself');
  await p.c.close();
});

test('refusals: a bad level, a level whose predecessor is not won, too little energy (2003)', async () => {
  const p = await enter();
  for (const levelId of [0, 7, -1, 1.5, 'x', null, undefined]) {
    const r = await challenge(p.c, levelId);
    assert.strictEqual(r.errcode, 400, String(levelId));
    assert.strictEqual(typeof r.errmsg, 'string');
  }
  for (let n = 2; n <= training.LEVELS; n++) {
    assert.deepStrictEqual(await challenge(p.c, n), { errcode: training.ERR_NOT_OPEN, errmsg: '请先完成上一个训练' },
      String(n));
  }
  // Winning level 3 (its end step passed) opens level 4, not level 5.
  await setGuide(p.uid, 'guide_prelude_3_1', 1);
  assert.strictEqual((await challenge(p.c, 4)).code, 200);
  await p.c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual((await challenge(p.c, 5)).errcode, training.ERR_NOT_OPEN);

  for (const [left, ok] of [[training.ENERGY_COST, true], [training.ENERGY_COST - 1, false], [0, false]]) {
    await setEnergy(p.c, left);
    const before = (await duelState(p.uid)).duelid;
    const r = await challenge(p.c, 1);
    if (ok) {
      assert.strictEqual(r.code, 200, JSON.stringify(r));
      assert.strictEqual((await p.c.nextPush('onRemoteUserAccountChanged')).accountInfo.energy, 0);
    } else {
      assert.deepStrictEqual(r, { errcode: training.ERR_NO_ENERGY, errmsg: '体力不足' }, String(left));
      assert.strictEqual((await duelState(p.uid)).duelid, before, 'no duel made');
      assert.strictEqual(await energyOf(p.c), left, 'nothing charged');
    }
  }
  await p.c.close();
});

test('a won training duel pushes storyGuideNewLevel before its end, on every win; a loss pushes nothing', async () => {
  const cases = [
    { name: 'first win of level 1', level: 1, win: true },
    { name: 'a replay of level 1 is told again', level: 1, win: true, replay: true },
    { name: 'level 2 once level 1 is won', level: 2, win: true, open: 'guide_prelude_1_1' },
    { name: 'a lost duel', level: 1, win: false },
  ];
  for (const k of cases) {
    const p = await enter();
    if (k.open) await setGuide(p.uid, k.open, 1);
    for (let i = 0; i < (k.replay ? 2 : 1); i++) {
      assert.strictEqual((await challenge(p.c, k.level)).code, 200, k.name);
      await p.c.nextPush('onRemoteUserAccountChanged');
      const played = await playDuel(p.c, k.win);
      assert.strictEqual(played.end.win, k.win, k.name);
      const told = played.arrived.filter((x) => x.route === 'storyGuideNewLevel').map((x) => x.body);
      assert.deepStrictEqual(told, k.win ? [{ data: { levelid: k.level } }] : [], k.name);
      const want = ['onRemoteUserAccountChanged'].concat(k.win ? ['storyGuideNewLevel'] : [], ['onDuelEnd']);
      assert.deepStrictEqual(played.routes, want, k.name);
      assert.ok(!played.routes.includes('storyNewLevel'), 'the story progress is not touched');
    }
    // The story campaign stays where a new player starts.
    const progress = (await p.c.request('main.storyHandler.getProgress', {})).progress;
    assert.deepStrictEqual(progress.map((r) => [r.mapStageId, r.stageLevelId, r.passHardType]), [[1, 1, 0]], k.name);
    await p.c.close();
  }
});

test('the course progress is the guides: overGuide passes a level\'s end step and getGuideInfo reports it',
  async () => {
    const p = await enter();
    const stepOf = async (name) => {
      const g = (await p.c.request('main.guideHandler.getGuideInfo', {})).guides.find((x) => x.guideName === name);
      return g ? g.step : 0;
    };
    assert.strictEqual(await stepOf('guide_prelude_1_1'), 0);
    assert.strictEqual((await challenge(p.c, 2)).errcode, training.ERR_NOT_OPEN);
    const r = await p.c.request('main.guideHandler.overGuide', { guide: 'guide_prelude_1_1' });
    assert.deepStrictEqual(r, { code: 200, guide: 'guide_prelude_1_1', step: 1 });
    assert.strictEqual(await stepOf('guide_prelude_1_1'), 1);
    assert.strictEqual((await challenge(p.c, 2)).code, 200);
    await p.c.close();
  });
