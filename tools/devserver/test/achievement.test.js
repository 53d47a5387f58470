'use strict';
// The finished achievements the hero skill tree asks for: none for a new
// player, the veteran's own, and those finished since, with whether their
// reward was taken.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const ROUTE = 'main.userAchievementHandler.getUserAchievementInfo2';

let demoUid = 7300;
async function enterDemo() {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid: ++demoUid })).code, 200);
  return c;
}

test('a new player has finished nothing; an unlocked achievement is listed once, its reward waiting until taken', async () => {
  const c = await enterDemo();
  assert.deepStrictEqual(await c.request(ROUTE, {}), { code: 200, achData: [] });
  for (const id of [24, 6, 24]) {
    assert.strictEqual((await c.request('main.guideHandler._testUnlockAchievement', { achievementId: id })).code, 200);
    await c.nextPush('onAchievementUnlocked');
  }
  assert.deepStrictEqual((await c.request(ROUTE, {})).achData, [{ aid: 24, dispatched: 0 }, { aid: 6, dispatched: 0 }]);
  assert.strictEqual((await c.request('main.guideHandler.hasMenuNewEvent', {})).hasNewAch, true);
  await c.request('main.guideHandler._testTakeAchievementReward', {});
  assert.deepStrictEqual((await c.request(ROUTE, {})).achData, [{ aid: 24, dispatched: 1 }, { aid: 6, dispatched: 1 }]);
  assert.strictEqual((await c.request('main.guideHandler.hasMenuNewEvent', {})).hasNewAch, false);
  await c.close();
});

test('a veteran has finished the first chapter and ten ladder wins long ago, and a new one follows them', async () => {
  assert.strictEqual((await server.get('/_test/players?kind=veteran')).players, 'veteran');
  try {
    const { c } = await server.enterPlayer('achievements');
    assert.deepStrictEqual((await c.request(ROUTE, {})).achData, [{ aid: 6, dispatched: 1 }, { aid: 34, dispatched: 1 }]);
    assert.strictEqual((await c.request('main.guideHandler.hasMenuNewEvent', {})).hasNewAch, false);
    await c.request('main.guideHandler._testUnlockAchievement', { achievementId: 59 });
    await c.nextPush('onAchievementUnlocked');
    assert.deepStrictEqual((await c.request(ROUTE, {})).achData.map((e) => [e.aid, e.dispatched]), [[6, 1], [34, 1], [59, 0]]);
    await c.close();
  } finally {
    await server.get('/_test/players?kind=new');
  }
});
