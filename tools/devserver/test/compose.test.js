'use strict';
// The fragment exchange's routes on the simulated server: the offers with their countdown, composing a card from
// the player's fragments and coins, and the paid refresh of the named offers.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');
const tables = require('../game/tables');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8800;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}

const C = 'main.cardHandler.';
const route = async (p) => server.raw('GET', p);
const rowOf = (id) => tables.get('fragment').find((r) => r.id === String(id));
const rarityOf = (cardid) => Number(tables.get('cardbase').find((r) => Number(r.cardid) === cardid).rarity);

test('the offers come as JSON texts with the time left; VIP offers only for VIP players', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const info = await c.request(C + 'getUserFragmentAndCombineInfo', {});
  assert.strictEqual(info.fragmentInfo, 0);
  assert.strictEqual(typeof info.cardlist, 'string');
  const list = JSON.parse(info.cardlist);
  assert.strictEqual(list.length, 3);
  for (const id of list) assert.ok(tables.get('fragment').some((r) => Number(r.cardid) === id), 'offered: ' + id);
  assert.deepStrictEqual(JSON.parse(info.vip), []);
  assert.ok(info.leftTime > 0 && info.leftTime <= 4 * 3600000);

  assert.strictEqual((await route(`/_test/vip/set?uid=${uid}&level=1`)).status, 200);
  const asVip = await c.request(C + 'getUserFragmentAndCombineInfo', {});
  assert.strictEqual(JSON.parse(asVip.vip).length, 1);
  assert.deepStrictEqual(JSON.parse(asVip.cardlist), list, 'the plain offers stay');
  c.close();
});

test('composing pays fragments and coins for the card; refusals change nothing', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const info = await c.request(C + 'getUserFragmentAndCombineInfo', {});
  const offered = JSON.parse(info.cardlist);
  const notOffered = tables.get('fragment').find((r) => Number(r.cardid) > 0 && !offered.includes(Number(r.cardid)));
  assert.ok(notOffered);
  assert.strictEqual((await route(`/_test/fragment/set?uid=${uid}&fragment=40`)).status, 200);

  // The demo player's 5000 coins buy nothing.
  const cases = [
    { name: 'no id', msg: {}, errcode: 400 },
    { name: 'an unknown id', msg: { id: '999' }, errcode: 400 },
    { name: 'a card not on offer', msg: { id: notOffered.id }, errcode: 400 },
    { name: 'too few coins', msg: { id: '2' }, errcode: 402 },
  ];
  for (const k of cases) assert.strictEqual((await c.request(C + 'combineFragment', k.msg)).errcode, k.errcode, k.name);
  await route(`/_test/account/set?uid=${uid}&coin=1000000`);
  await c.nextPush('onRemoteUserAccountChanged');
  const before = (await route(`/_test/fragment?uid=${uid}`)).body;
  assert.strictEqual(before.fragment, 40);
  assert.deepStrictEqual(before.composed, []);

  const r = await c.request(C + 'combineFragment', { id: '2' });
  assert.strictEqual(r.status, 200);
  assert.strictEqual(rarityOf(r.cardid), 4, 'the random A offer gives an A card');
  const pushed = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(pushed.accountInfo.coin, 1000000 - Number(rowOf(2).coin));
  // The dearest card on offer.
  const named = tables.get('fragment').filter((x) => offered.includes(Number(x.cardid)))
    .sort((a, b) => Number(b.fragment) - Number(a.fragment))[0];
  const fragmentsLeft = 40 - Number(rowOf(2).fragment);
  assert.ok(Number(named.fragment) > fragmentsLeft);
  assert.strictEqual((await c.request(C + 'combineFragment', { id: named.id })).errcode, 401, 'too few fragments');
  let after = (await route(`/_test/fragment?uid=${uid}`)).body;
  assert.strictEqual(after.fragment, fragmentsLeft);
  assert.strictEqual(after.composed[0].cardid, r.cardid);
  assert.ok(after.cards.includes(r.cardid), 'the card is owned');
  assert.strictEqual((await c.request(C + 'getUserFragmentAndCombineInfo', {})).fragmentInfo, fragmentsLeft);

  // With enough fragments the named card itself comes.
  await route(`/_test/fragment/set?uid=${uid}&fragment=${named.fragment}`);
  assert.deepStrictEqual(await c.request(C + 'combineFragment', { id: named.id }),
    { status: 200, cardid: Number(named.cardid) });
  after = (await route(`/_test/fragment?uid=${uid}`)).body;
  assert.strictEqual(after.fragment, 0);
  assert.ok(after.cards.includes(Number(named.cardid)));
  c.close();
});

test('a refresh costs the price in diamonds, shows the next offers and keeps the countdown', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const price = Number(tables.get('xdata').find((r) => r.id === 'fragDiamond').cost);
  assert.strictEqual(price, 100);
  const info = await c.request(C + 'getUserFragmentAndCombineInfo', {});
  // The demo player holds 200 diamonds: two refreshes.
  let last = info.cardlist;
  for (const diamond of [100, 0]) {
    const r = await c.request(C + 'refreshCombineInfo', {});
    assert.strictEqual(r.status, 200);
    assert.notStrictEqual(r.cardlist, last, 'other cards are on offer');
    last = r.cardlist;
    assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.diamond, diamond);
  }
  assert.strictEqual((await c.request(C + 'refreshCombineInfo', {})).errcode, 403, 'too few diamonds');
  const now = await c.request(C + 'getUserFragmentAndCombineInfo', {});
  assert.strictEqual(now.cardlist, last);
  assert.ok(now.leftTime <= info.leftTime && now.leftTime > info.leftTime - 60000, 'the countdown goes on');
  c.close();
});
