'use strict';
// Payments on the simulated server: the recharge and VIP package lists of every pay type, a payment recorded by
// the channel's notify address or the web payment page stays pending until the test route completes it, which
// credits the diamonds (pushed), marks the player recharged (the first-charge gift opens) or makes the player VIP
// (pushed); refusals for unknown packages, no player, and a second completion.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 9400;
async function enter(uid) {
  const c = await require('./client').connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}
const S = 'main.shopHandler.';
const notify = (form) => server.raw('POST', '/iap/buyIAPLengJing', form);

test('both lists carry every pay type; VIP records give a level, diamond records none', async () => {
  const c = await enter(++demoUid);
  const r = await c.request(S + 'getRechargePackage', {});
  assert.strictEqual(r.code, 200);
  assert.strictEqual(r.valid, true);
  for (const type of ['lengjing', 'alipay', 'AppStore']) {
    const rows = r.data.filter((x) => x.type === type);
    assert.ok(rows.length >= 2, type);
    for (const x of rows) {
      for (const k of ['eid', 'pic', 'diamond', 'rmb']) assert.ok(k in x, type + ' ' + k);
      assert.strictEqual(x.vip, undefined);
      assert.strictEqual(type === 'AppStore', typeof x.iapproductid === 'string');
    }
  }
  const v = await c.request(S + 'getVipPackage', {});
  assert.deepStrictEqual(v.data.filter((x) => x.type === 'lengjing').map((x) => x.vip), [1, 2, 3]);
  assert.ok(v.data.every((x) => x.diamond === undefined));
  const eids = r.data.concat(v.data).map((x) => x.eid);
  assert.strictEqual(new Set(eids).size, eids.length, 'every package id once');
  c.close();
});

test('a channel payment stays pending until completed, then credits the diamonds and opens the first charge',
  async () => {
    const uid = ++demoUid;
    const c = await enter(uid);
    await server.raw('GET', `/_test/shop/set?uid=${uid}&diamond=5&recharged=0`);
    await c.nextPush('onRemoteUserAccountChanged');
    const six = (await c.request(S + 'getRechargePackage', {})).data.find((x) => x.type === 'lengjing' && x.rmb === 6);
    const rec = await notify({ eid: String(six.eid), uid: String(uid), total: '600', count: String(six.diamond) });
    assert.strictEqual(rec.status, 200, JSON.stringify(rec.body));
    assert.strictEqual(rec.body.payment.state, 'pending');
    assert.strictEqual(rec.body.payment.total, 600);
    let shop = (await server.raw('GET', `/_test/shop?uid=${uid}`)).body;
    assert.strictEqual(shop.accountInfo.diamond, 5, 'nothing credited before completion');
    assert.strictEqual(shop.recharged, false);
    const done = await server.raw('GET', `/_test/pay/complete?uid=${uid}`);
    assert.strictEqual(done.status, 200, JSON.stringify(done.body));
    const pushed = await c.nextPush('onRemoteUserAccountChanged');
    assert.strictEqual(pushed.accountInfo.diamond, 5 + six.diamond);
    shop = (await server.raw('GET', `/_test/shop?uid=${uid}`)).body;
    assert.strictEqual(shop.recharged, true);
    const again = await server.raw('GET', `/_test/pay/complete?id=${rec.body.payment.id}`);
    assert.strictEqual(again.status, 409, 'a payment completes once');
    const none = await server.raw('GET', `/_test/pay/complete?uid=${uid}`);
    assert.strictEqual(none.status, 404);
    const gift = await c.request(S + 'openCardPackage', { packType: 1004, numOpen: 1 });
    assert.strictEqual(gift.errcode, undefined, 'the first-charge gift opens after a payment: ' + JSON.stringify(gift));
    c.close();
  });

test('the web payment page records by its query; a VIP package completed makes the player VIP and pushes it',
  async () => {
    const uid = ++demoUid;
    const c = await enter(uid);
    const vip2 = (await c.request(S + 'getVipPackage', {})).data.find((x) => x.type === 'alipay' && x.vip === 2);
    const page = await server.raw('GET', `/alipay/alipayapi.php?eid=${vip2.eid}&uid=${uid}`);
    assert.strictEqual(page.status, 200);
    assert.match(page.text, /支付已提交/);
    const list = (await server.raw('GET', `/_test/pay?uid=${uid}`)).body.payments;
    assert.strictEqual(list.length, 1);
    assert.strictEqual(list[0].from, 'alipay');
    const done = await server.raw('GET', `/_test/pay/complete?id=${list[0].id}`);
    assert.strictEqual(done.status, 200, JSON.stringify(done.body));
    const pushed = await c.nextPush('onUserBuyVipSuccess');
    assert.deepStrictEqual(pushed, { status: 200, viplevel: 2 });
    const info = await c.request('main.vipHandler.isUserVip', {});
    assert.strictEqual(info.status, 200);
    assert.strictEqual(info.viplevel, 2);
    c.close();
  });

test('unknown packages and payments without a player are refused and record nothing', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  for (const form of [{ eid: '999', uid: String(uid) }, { eid: '101', uid: '0' }, { eid: '101' }]) {
    const r = await notify(form);
    assert.strictEqual(r.status, 400, JSON.stringify(form));
  }
  const bad = await server.raw('GET', '/alipay/alipayapi.php?eid=abc&uid=' + uid);
  assert.strictEqual(bad.status, 400);
  assert.deepStrictEqual((await server.raw('GET', `/_test/pay?uid=${uid}`)).body.payments, []);
  c.close();
});
