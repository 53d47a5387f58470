'use strict';
// The ladder lobby's routes: the standing's fight count and badge, the deny group, the four score rewards and
// their claim (booked on the account and pushed; refused when not reached, taken already or unknown).
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8900;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}
const L = 'main.ladderHandler.';

test('the standing carries the fight count and a badge of the table', async () => {
  const c = await enter(++demoUid);
  const mine = await c.request(L + 'getMyScore', {});
  assert.deepStrictEqual(mine.times, { num: 0, total: 10 });
  assert.strictEqual(mine.ladderBadge, 11);
  c.close();
});

test('the deny group names one of the four factions with its text', async () => {
  const c = await enter(++demoUid);
  const deny = await c.request(L + 'getDenyGroup', {});
  assert.strictEqual(deny.code, 200);
  assert.ok([1, 2, 3, 4].includes(deny.groupid), String(deny.groupid));
  assert.ok(typeof deny.dayText === 'string' && deny.dayText.length > 0);
  c.close();
});

test('four score rewards come in ascending order with the tips picture', async () => {
  const c = await enter(++demoUid);
  const r = await c.request(L + 'getUserScoreReward', {});
  assert.strictEqual(r.code, 200);
  assert.deepStrictEqual(r.rewardList.map((x) => x.score), [100, 300, 600, 1000]);
  assert.ok(r.rewardList.every((x) => x.accepted === false));
  assert.strictEqual(typeof r.tips.pic, 'string');
  for (const t of r.tips.cardTips) for (const k of ['x', 'y', 'weight', 'height', 'cardid']) assert.ok(k in t, k);
  c.close();
});

test('a reached reward is taken once, booked on the account and pushed', async () => {
  const c = await enter(++demoUid);
  await c.request(L + '_testSetScore', { score: 450 });
  const before = (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
  const got = await c.request(L + 'acceptUserScoreReward', { rewardid: 2 });
  assert.strictEqual(got.code, 200, JSON.stringify(got));
  assert.deepStrictEqual(got.rewardList.map((x) => x.accepted), [false, true, false, false]);
  assert.deepStrictEqual(got.rewardPopInfo, [{ name: 'coin', value: 10000 }]);
  const push = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(push.accountInfo.coin, Number(before.coin) + 10000);

  const cases = [
    { what: 'taken already', rewardid: 2, errcode: 409 },
    { what: 'not reached', rewardid: 3, errcode: 403 },
    { what: 'unknown', rewardid: 99, errcode: 404 },
    { what: 'no id', rewardid: undefined, errcode: 404 },
  ];
  for (const k of cases) {
    const refused = await c.request(L + 'acceptUserScoreReward', k.rewardid === undefined ? {} : { rewardid: k.rewardid });
    assert.strictEqual(refused.errcode, k.errcode, k.what);
    assert.ok(refused.errmsg, k.what);
  }
  const after = await c.request(L + 'getUserScoreReward', {});
  assert.deepStrictEqual(after.rewardList.map((x) => x.accepted), [false, true, false, false], 'refusals take nothing');
  await c.request(L + '_testSetScore', { score: 1000 });
  c.close();
});
