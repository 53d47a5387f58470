'use strict';
// The chapters' towers of the simulated server: the progress record, the reset's price and the reset (free, then
// for diamonds, 2002 without them), the free resets renewed the next day, a floor's duel of battle type 5 (2003
// without energy, only the next floor), a won floor raising the progress with "towerNewLevel", the power pushes
// and the test routes.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const tower = require('../game/tower');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const enter = () => server.enterPlayer('tower');
const call = (c, name, body) => c.request('main.towerHandler.' + name, body || {});
const battle = (c, name, body) => c.request('battle.battleHandler.' + name, body || {});
const duelState = async (uid) => (await server.raw('GET', '/_test/duel?uid=' + uid)).body;
const DAY_MS = 24 * 3600 * 1000;

async function setAccount(c, accountInfo) {
  const r = await c.request('main.userAccountHandler._testSetAccount', { accountInfo });
  assert.strictEqual(r.code, 200, JSON.stringify(r));
  await c.nextPush('onRemoteUserAccountChanged');
}

async function setTower(c, body) {
  const r = await call(c, '_testSetTower', body);
  assert.strictEqual(r.code, 200, JSON.stringify(r));
}

// The player's first cards beat the computer's with three soldiers each on cards 1 to 3 (as in story.test.js).
const WINNING = [{ cardIndex: 1, soldierNum: 3 }, { cardIndex: 2, soldierNum: 3 }, { cardIndex: 3, soldierNum: 3 },
  { cardIndex: 0, soldierNum: 3 }];

async function playDuel(c, win) {
  assert.strictEqual((await battle(c, 'readyDuel')).code, 200);
  let round = 0;
  for (;;) {
    const b = await c.nextPush('battle.onBattleCommand', 10000);
    if (b.subroute === 'onRoundStart') {
      const r = win ? await battle(c, 'chooseCardFight', Object.assign({ abuse: false, inspire: false }, WINNING[round++]))
        : await battle(c, 'escapeDuel');
      assert.strictEqual(r.code, 200, JSON.stringify(r));
    }
    if (b.subroute === 'onDuelEnd') return b.duelEnd;
  }
}

test('the shipped story table gives chapter 1 ten floors and every demo chapter a tower', () => {
  assert.strictEqual(tower.floors(1), 10);
  for (let c = 2; c <= 8; c++) assert.ok(tower.floors(c) > 0, 'chapter ' + c);
  assert.strictEqual(tower.floors(9), 0);
});

test('a new player\'s progress record per chapter; a chapter without a tower or a bad id is refused', async () => {
  const p = await enter();
  for (const towerId of [1, '2', 8]) {
    const r = await call(p.c, 'getTowerProgress', { towerId });
    const chapter = Number(towerId);
    assert.deepStrictEqual(r, { code: 200, progress: 0, mapStageId: chapter, power: 0, freeReset: 3, resetNum: 0,
      cardGroup: [((chapter - 1) % 4) + 1, (chapter % 4) + 1] }, String(towerId));
  }
  for (const msg of [{ towerId: 9 }, { towerId: 'x' }, {}, { towerId: 0 }]) {
    const r = await call(p.c, 'getTowerProgress', msg);
    assert.strictEqual(r.errcode, 400, JSON.stringify(msg));
    assert.ok(r.errmsg, JSON.stringify(msg));
  }
  assert.deepStrictEqual(await call(p.c, 'checkReset2'), {});
  await p.c.close();
});

test('resets: three free a day, then 50 diamonds each, 2002 without them; the next day they are free again', async () => {
  const p = await enter();
  await setAccount(p.c, { diamond: 60 });
  await setTower(p.c, { chapter: 1, progress: 4, power: 30 });
  const steps = [
    { cost: { cost: 0, left: 3 }, reply: { code: 200 }, resetNum: 1, diamond: 60 },
    { cost: { cost: 0, left: 2 }, reply: { code: 200 }, resetNum: 2, diamond: 60 },
    { cost: { cost: 0, left: 1 }, reply: { code: 200 }, resetNum: 3, diamond: 60 },
    { cost: { cost: 50, left: 0 }, reply: { code: 200 }, resetNum: 3, diamond: 10, pushed: true },
    { cost: { cost: 50, left: 0 }, reply: { errcode: 2002 }, resetNum: 3, diamond: 10 },
  ];
  for (const [i, s] of steps.entries()) {
    assert.deepStrictEqual(await call(p.c, 'towerResetCost'), Object.assign({ code: 200 }, s.cost), 'step ' + i);
    await setTower(p.c, { chapter: 1, progress: 4, power: 30 });
    const r = await call(p.c, 'resetOneTowerByDaimand', { mapStageId: 1 });
    assert.strictEqual(r.code, s.reply.code, 'step ' + i + ' ' + JSON.stringify(r));
    assert.strictEqual(r.errcode, s.reply.errcode, 'step ' + i);
    if (s.pushed) assert.strictEqual((await p.c.nextPush('onRemoteUserAccountChanged')).accountInfo.diamond, s.diamond);
    const rec = await call(p.c, 'getTowerProgress', { towerId: 1 });
    assert.strictEqual(rec.resetNum, s.resetNum, 'step ' + i);
    // A refused reset leaves the tower as it was.
    assert.strictEqual(rec.progress, r.code === 200 ? 0 : 4, 'step ' + i);
    assert.strictEqual(rec.power, r.code === 200 ? 0 : 30, 'step ' + i);
    const a = (await p.c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
    assert.strictEqual(Number(a.diamond), s.diamond, 'step ' + i);
  }
  assert.strictEqual((await call(p.c, 'resetOneTowerByDaimand', { mapStageId: 9 })).errcode, 400);
  const moved = await p.c.request('main.userAccountHandler._testAdvanceClock', { ms: DAY_MS });
  assert.strictEqual(moved.code, 200);
  assert.deepStrictEqual(await call(p.c, 'checkReset2'), {});
  assert.deepStrictEqual(await call(p.c, 'towerResetCost'), { code: 200, cost: 0, left: 3 });
  assert.strictEqual((await call(p.c, 'getTowerProgress', { towerId: 1 })).resetNum, 0);
  await p.c.close();
});

test('a floor\'s challenge: only the next floor, none past the last, 2003 without energy (nothing taken)', async () => {
  const p = await enter();
  await setAccount(p.c, { energy: tower.ENERGY_COST - 1 });
  const refused = await call(p.c, 'challengeLevel', { chapterId: 1, levelId: 1 });
  assert.strictEqual(refused.errcode, 2003, JSON.stringify(refused));
  assert.ok(refused.errmsg);
  assert.strictEqual(Number((await p.c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo.energy),
    tower.ENERGY_COST - 1);
  await setAccount(p.c, { energy: 40 });
  for (const [progress, levelId, code] of [[0, 2, 2004], [3, 3, 2004], [10, 11, 2006], [0, 'x', 400]]) {
    await setTower(p.c, { chapter: 1, progress });
    const r = await call(p.c, 'challengeLevel', { chapterId: 1, levelId });
    assert.strictEqual(r.errcode, code, JSON.stringify([progress, levelId, r]));
  }
  assert.strictEqual((await call(p.c, 'challengeLevel', { chapterId: 9, levelId: 1 })).errcode, 400);
  await p.c.close();
});

test('a won floor raises the progress by one, pushed as towerNewLevel before the duel\'s end; a lost one does not',
  async () => {
    for (const win of [true, false]) {
      const p = await enter();
      await setAccount(p.c, { energy: 40 });
      await setTower(p.c, { chapter: 2, progress: 3 });
      const ch = await call(p.c, 'challengeLevel', { chapterId: 2, levelId: 4 });
      assert.strictEqual(ch.code, 200, JSON.stringify(ch));
      assert.ok(ch.duelid);
      assert.strictEqual((await p.c.nextPush('onRemoteUserAccountChanged')).accountInfo.energy, 40 - tower.ENERGY_COST);
      const duel = await duelState(p.uid);
      assert.strictEqual(duel.battleType, 5);
      const end = await playDuel(p.c, win);
      assert.strictEqual(end.win, win);
      const pushes = p.c.arrivals.map((x) => x.route);
      const at = pushes.lastIndexOf('towerNewLevel');
      if (win) {
        assert.ok(at >= 0, 'no towerNewLevel push');
        assert.ok(at < pushes.lastIndexOf('battle.onBattleCommand'), 'the push came after the duel\'s end');
        assert.deepStrictEqual(p.c.arrivals[at].body, { data: { progress: 4, mapStageId: 2 } });
      } else {
        assert.strictEqual(at, -1);
      }
      assert.strictEqual((await call(p.c, 'getTowerProgress', { towerId: 2 })).progress, win ? 4 : 3);
      // The story's progress is not touched by a tower floor.
      assert.strictEqual((await p.c.request('main.storyHandler.getProgress', {})).progress.length, 1);
      await p.c.close();
    }
  });

test('the power pushes and the test routes', async () => {
  const p = await enter();
  const add = await call(p.c, '_testTowerPower', { chapter: 1, delta: 15 });
  assert.strictEqual(add.code, 200);
  assert.deepStrictEqual(await p.c.nextPush('tower_power_add'), { data: { delta: 15 } });
  assert.strictEqual((await call(p.c, 'getTowerProgress', { towerId: 1 })).power, 15);
  const byRoute = await server.raw('GET', '/_test/tower/power?uid=' + p.uid + '&chapter=1&empty=1');
  assert.strictEqual(byRoute.status, 200, JSON.stringify(byRoute.body));
  await p.c.nextPush('tower_power_empty');
  assert.strictEqual((await call(p.c, 'getTowerProgress', { towerId: 1 })).power, 0);
  const set = await server.raw('GET', '/_test/tower/set?uid=' + p.uid + '&chapter=3&progress=5&resetNum=2');
  assert.strictEqual(set.status, 200, JSON.stringify(set.body));
  assert.strictEqual(set.body.tower.chapters['3'].progress, 5);
  assert.strictEqual(set.body.tower.resetNum, 2);
  const read = await server.raw('GET', '/_test/tower?uid=' + p.uid);
  assert.deepStrictEqual(read.body.tower.chapters['3'], { floors: 5, progress: 5, power: 0 });
  for (const q of ['chapter=3&progress=6', 'chapter=9&progress=1', 'chapter=1&resetNum=-1']) {
    assert.strictEqual((await server.raw('GET', '/_test/tower/set?uid=' + p.uid + '&' + q)).status, 400, q);
  }
  assert.strictEqual((await server.raw('GET', '/_test/tower/power?uid=' + p.uid + '&chapter=1&delta=x')).status, 400);
  await p.c.close();
});
