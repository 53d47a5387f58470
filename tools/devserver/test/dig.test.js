'use strict';
// The dig's routes on the simulated server: a dig takes its row's energy and runs its period on the server's clock,
// one at a time across chapters; the speed-up's price counts every started cost period; accepting pays the row's
// coin and exp and frees the slots; each refusal keeps the player's state.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8100;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}

const D = 'main.digHandler.';
const MIN = 60000;
const advance = (c, ms) => c.request('main.userAccountHandler._testAdvanceClock', { ms });
const freeze = (c, on) => c.request('main.userAccountHandler._testAdvanceClock', { ms: 0, freeze: on });
const account = async (c) => (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
const setAccount = (c, accountInfo) => c.request('main.userAccountHandler._testSetAccount', { accountInfo });

test('a dig takes its row energy, runs its period on the server clock and is then done', async () => {
  const c = await enter(++demoUid);
  await freeze(c, true);
  try {
    for (const [digid, period, energy] of [['1_1', 5, 8], ['2_4', 240, 32]]) {
      await setAccount(c, { energy: 45 });
      const started = await c.request(D + 'doDig', { digid });
      assert.strictEqual(started.code, 200, JSON.stringify(started));
      assert.deepStrictEqual([started.digInfo.digid, started.digInfo.status, started.digInfo.remaintime],
        [digid, 1, period * MIN]);
      assert.deepStrictEqual([started.digInfo.costPerTime, started.digInfo.costPeriod], [2, 600000]);
      // The last account push the player had by the reply (the set-up's came before it).
      const pushed = c.arrivals.filter((p) => p.route === 'onRemoteUserAccountChanged').pop();
      assert.strictEqual(pushed.body.accountInfo.energy, 45 - energy);
      assert.strictEqual((await account(c)).energy, 45 - energy);
      await advance(c, period * MIN - 1000);
      assert.strictEqual((await c.request(D + 'getDigInfo', {})).digInfo.remaintime, 1000);
      await advance(c, 1000);
      const done = (await c.request(D + 'getDigInfo', {})).digInfo;
      assert.deepStrictEqual([done.status, done.remaintime], [1, 0]);
      assert.strictEqual((await c.request(D + 'acceptDig', {})).code, 200);
    }
  } finally {
    await freeze(c, false);
  }
  await c.close();
});

test('refusals: short energy 2003, a second dig in any chapter, an unknown row; nothing changes', async () => {
  const c = await enter(++demoUid);
  await setAccount(c, { energy: 31 });
  const short = await c.request(D + 'doDig', { digid: '3_4' });
  assert.strictEqual(short.errcode, 2003);
  assert.ok(short.errmsg);
  assert.strictEqual((await account(c)).energy, 31);
  assert.strictEqual((await c.request(D + 'getDigInfo', {})).digInfo.status, 0);
  for (const digid of ['9_9', undefined]) {
    assert.strictEqual((await c.request(D + 'doDig', { digid })).errcode, 400, String(digid));
  }
  assert.strictEqual((await c.request(D + 'doDig', { digid: '1_3' })).code, 200);
  // Another chapter's digger while one digs: refused, the running one kept.
  const second = await c.request(D + 'doDig', { digid: '2_1' });
  assert.ok(second.errcode && second.errmsg, JSON.stringify(second));
  const kept = (await c.request(D + 'getDigInfo', {})).digInfo;
  assert.deepStrictEqual([kept.digid, kept.status], ['1_3', 1]);
  assert.strictEqual((await account(c)).energy, 31 - 24);
  await c.close();
});

test('the speed-up costs costPerTime for every started period left and finishes the dig', async () => {
  const c = await enter(++demoUid);
  await freeze(c, true);
  try {
    // 2 x ceil(remaining / 600000): one ms over two periods is three.
    for (const [remaining, cost] of [[1200001, 6], [1200000, 4], [1, 2]]) {
      await setAccount(c, { diamond: 100 });
      await c.request(D + '_testSetDig', { status: 1, remaintime: remaining, digid: '1_4' });
      const fast = await c.request(D + 'speedup', {});
      assert.strictEqual(fast.code, 200, JSON.stringify(fast));
      assert.strictEqual(fast.cost, cost, String(remaining));
      assert.deepStrictEqual([fast.digInfo.status, fast.digInfo.remaintime], [1, 0]);
      assert.strictEqual((await account(c)).diamond, 100 - cost);
    }
    // Too few diamonds: 2002, the dig and the diamonds kept.
    await setAccount(c, { diamond: 5 });
    await c.request(D + '_testSetDig', { status: 1, remaintime: 1200001, digid: '1_4' });
    const poor = await c.request(D + 'speedup', {});
    assert.strictEqual(poor.errcode, 2002);
    assert.strictEqual((await account(c)).diamond, 5);
    assert.strictEqual((await c.request(D + 'getDigInfo', {})).digInfo.remaintime, 1200001);
    // Nothing to speed up once done, nor with no dig.
    await c.request(D + '_testSetDig', { status: 1, remaintime: 0, digid: '1_4' });
    assert.ok((await c.request(D + 'speedup', {})).errcode);
    await c.request(D + '_testSetDig', { status: 0 });
    assert.ok((await c.request(D + 'speedup', {})).errcode);
    assert.strictEqual((await account(c)).diamond, 5);
  } finally {
    await freeze(c, false);
  }
  await c.close();
});

test('accepting a done dig pays the row coin and exp, raises the level and frees the slots', async () => {
  const c = await enter(++demoUid);
  // A demo player: level 3 at 1800 exp, 5000 coin.
  await c.request(D + '_testSetDig', { status: 1, remaintime: 60000, digid: '1_3' });
  const early = await c.request(D + 'acceptDig', {});
  assert.ok(early.errcode && early.errmsg, 'a running dig cannot be accepted');
  await c.request(D + '_testSetDig', { status: 1, remaintime: 0, digid: '1_3' });
  const before = await account(c);
  const got = await c.request(D + 'acceptDig', {});
  assert.strictEqual(got.code, 200, JSON.stringify(got));
  assert.deepStrictEqual(got.reward, [{ name: 'coin', value: 5400 }, { name: 'exp', value: 5400 }]);
  assert.deepStrictEqual([got.digInfo.status, got.digInfo.remaintime], [0, 0]);
  const after = await account(c);
  assert.strictEqual(after.coin, before.coin + 5400);
  assert.strictEqual(after.exp, before.exp + 5400);
  assert.ok(after.level > before.level, 'the exp carries the level on');
  const pushed = c.arrivals.filter((p) => p.route === 'onRemoteUserAccountChanged').pop();
  assert.strictEqual(pushed.body.accountInfo.coin, after.coin);
  // Accepting twice pays once.
  assert.ok((await c.request(D + 'acceptDig', {})).errcode);
  assert.strictEqual((await account(c)).coin, after.coin);
  await c.close();
});

test('the test routes read and replace the dig of the last player who entered', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const set = await server.raw('GET', `/_test/dig/set?uid=${uid}&status=1&remaintime=90000&digid=4_2`);
  assert.strictEqual(set.status, 200);
  const read = (await server.raw('GET', `/_test/dig?uid=${uid}`)).body;
  assert.deepStrictEqual([read.digInfo.digid, read.digInfo.status], ['4_2', 1]);
  assert.ok(read.digInfo.remaintime > 0 && read.digInfo.remaintime <= 90000);
  assert.strictEqual((await c.request(D + 'getDigInfo', {})).digInfo.digid, '4_2');
  await c.close();
});
