'use strict';
// VIP status and its daily claims: the check the client makes at game initialisation and on each reconnection,
// the panel's info, the six claims, and VIP set through the test route with its purchase push.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

const DAY = 86400000;
const CLAIMS = ['getVipDiamond', 'getVipEnergy', 'getVipCardHamburg', 'getVipCardB', 'getVipCardA', 'getVipCardS'];

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 700000 + (process.pid % 1000) * 100;
async function enterDemo() {
  const c = await Client.connect(server.connector);
  const uid = ++demoUid;
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return { c, uid };
}
const setVip = (uid, level, days) => server.get('/_test/vip/set?uid=' + uid + '&level=' + level +
  (days === undefined ? '' : '&days=' + days));
const advance = (c, ms) => c.request('main.userAccountHandler._testAdvanceClock', { ms });

test('a player is told he has no VIP level, with nothing to check again', async () => {
  const t = await server.post('/auth/getTokenByLengJing', { channelID: 'guanfang', channelUserID: 'vip-' + process.pid,
    token: 'sdk-token', userID: 'u1', username: 'tester', productCode: 'p1', version: '2.2.0' });
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { token: t.token, version: '2.2.0', channel: 'guanfang' })).code, 200);
  const reply = await c.request('main.vipHandler.isUserVip', {});
  assert.strictEqual(reply.status, -1);
  assert.strictEqual(reply.viplevel, 0);
  assert.strictEqual(reply.deltaNext, undefined);
  if (c.close) c.close();
});

test('without VIP the info still lists the cards of each level and every claim answers -1', async () => {
  const { c } = await enterDemo();
  const info = await c.request('main.vipHandler.queryUserVipInfo', {});
  assert.strictEqual(info.status, -1);
  assert.strictEqual(info.lefttime, 0);
  for (const g of ['b', 'a', 's']) for (const l of [1, 2, 3]) assert.ok(Array.isArray(info.vipcardlist['card_' + g + '_vip' + l]));
  assert.deepStrictEqual(info.vipcardlist.card_s_vip3, [2061]);
  for (const route of CLAIMS) {
    const r = await c.request('main.vipHandler.' + route, {});
    assert.strictEqual(r.status, -1, route);
    assert.strictEqual(r.errcode, undefined, route);
  }
  await c.close();
});

test('the test route makes a player VIP, pushes the purchase, and the check follows the time left', async () => {
  const { c, uid } = await enterDemo();
  const pushed = c.nextPush('onUserBuyVipSuccess');
  const set = await setVip(uid, 2, 1.5);
  assert.strictEqual(set.viplevel, 2);
  assert.deepStrictEqual(await pushed, { status: 200, viplevel: 2 });
  const check = await c.request('main.vipHandler.isUserVip', {});
  assert.strictEqual(check.status, 200);
  assert.strictEqual(check.viplevel, 2);
  assert.ok(check.deltaNext > 0 && check.deltaNext <= 3600000, String(check.deltaNext));
  const info = await c.request('main.vipHandler.queryUserVipInfo', {});
  assert.strictEqual(info.status, 200);
  assert.ok(info.lefttime > 1.4 * DAY && info.lefttime <= 1.5 * DAY, String(info.lefttime));
  for (const k of ['diamond', 'energy', 'hamburg']) assert.strictEqual(info[k], false, k);
  for (const k of ['bcardId', 'acardId', 'scardId']) assert.strictEqual(info[k], 0, k);
  // Bad values change nothing.
  for (const q of ['level=4', 'level=x', 'level=1&days=0', 'level=1&days=-2']) {
    const r = await server.raw('GET', '/_test/vip/set?uid=' + uid + '&' + q);
    assert.strictEqual(r.status, 400, q);
  }
  assert.strictEqual((await c.request('main.vipHandler.isUserVip', {})).viplevel, 2);
  // Level 0 ends it, and is pushed as no VIP.
  const ended = c.nextPush('onUserBuyVipSuccess');
  await setVip(uid, 0);
  assert.deepStrictEqual(await ended, { status: -1, viplevel: 0 });
  assert.strictEqual((await c.request('main.vipHandler.isUserVip', {})).status, -1);
  await c.close();
});

// What each level's claims answer, in claim order; a number is the amount granted, an array the cards.
const BY_LEVEL = {
  1: { getVipDiamond: 50, getVipEnergy: -3, getVipCardHamburg: 5, getVipCardB: [2021], getVipCardA: -3, getVipCardS: -3 },
  2: { getVipDiamond: 100, getVipEnergy: 20, getVipCardHamburg: 10, getVipCardB: [2022], getVipCardA: [2051], getVipCardS: -3 },
  3: { getVipDiamond: 200, getVipEnergy: 30, getVipCardHamburg: 15, getVipCardB: [2022, 100011], getVipCardA: [2052],
    getVipCardS: [2061] },
};

for (const level of [1, 2, 3]) {
  test('VIP ' + level + ' claims its own benefits once a day', async () => {
    const { c, uid } = await enterDemo();
    await setVip(uid, level, 10);
    const before = (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
    for (const route of CLAIMS) {
      const want = BY_LEVEL[level][route];
      const push = want !== -3 && (route === 'getVipDiamond' || route === 'getVipEnergy') ? c.nextPush('onRemoteUserAccountChanged') : null;
      const r = await c.request('main.vipHandler.' + route, {});
      if (want === -3) {
        assert.strictEqual(r.status, -3, route);
        continue;
      }
      assert.strictEqual(r.status, 200, route + ' ' + JSON.stringify(r));
      if (route === 'getVipDiamond') {
        assert.strictEqual(r.diamond, want);
        assert.strictEqual((await push).accountInfo.diamond, Number(before.diamond) + want);
      } else if (route === 'getVipEnergy') {
        assert.strictEqual(r.energy, want);
        assert.strictEqual((await push).accountInfo.energy, Number(before.energy) + want);
      } else if (route === 'getVipCardHamburg') {
        assert.strictEqual(r.hamburg, want);
        assert.deepStrictEqual(r.cardlist, new Array(want).fill(2001));
      } else {
        assert.deepStrictEqual(r.cardlist, want, route);
      }
    }
    const info = await c.request('main.vipHandler.queryUserVipInfo', {});
    assert.strictEqual(info.diamond, true);
    assert.strictEqual(info.hamburg, true);
    assert.strictEqual(info.energy, BY_LEVEL[level].getVipEnergy !== -3);
    assert.strictEqual(info.bcardId, BY_LEVEL[level].getVipCardB[0]);
    assert.strictEqual(info.scardId, level === 3 ? 2061 : 0);
    // A second claim the same day: taken, whatever the kind; no benefit stays no benefit.
    for (const route of CLAIMS) {
      const r = await c.request('main.vipHandler.' + route, {});
      assert.strictEqual(r.status, BY_LEVEL[level][route] === -3 ? -3 : -2, route);
    }
    // The VIP cards are owned and not for sale.
    const cards = (await c.request('main.cardHandler.getAllCards', {})).allcards;
    const vipOwned = cards.filter((x) => x.vipcard).map((x) => x.cardid).sort();
    const granted = CLAIMS.slice(3).flatMap((r) => (Array.isArray(BY_LEVEL[level][r]) ? BY_LEVEL[level][r] : [])).sort();
    assert.deepStrictEqual(vipOwned, granted);
    await c.close();
  });
}

test('the claims come back the next day, and VIP ends when its time is over', async () => {
  const { c, uid } = await enterDemo();
  await setVip(uid, 1, 1.5);
  assert.strictEqual((await c.request('main.vipHandler.getVipDiamond', {})).status, 200);
  assert.strictEqual((await c.request('main.vipHandler.getVipDiamond', {})).status, -2);
  await advance(c, DAY);
  const again = await c.request('main.vipHandler.getVipDiamond', {});
  assert.strictEqual(again.status, 200);
  assert.strictEqual(again.diamond, 50);
  const info = await c.request('main.vipHandler.queryUserVipInfo', {});
  assert.ok(info.lefttime > 0 && info.lefttime <= 0.5 * DAY, String(info.lefttime));
  await advance(c, DAY);
  assert.strictEqual((await c.request('main.vipHandler.isUserVip', {})).status, -1);
  assert.strictEqual((await c.request('main.vipHandler.getVipDiamond', {})).status, -1);
  assert.strictEqual((await server.get('/_test/vip?uid=' + uid)).viplevel, 0);
  await c.close();
});
