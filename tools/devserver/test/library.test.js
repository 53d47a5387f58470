'use strict';
// The card library's routes on the simulated server: selling cards for coin (refused for the hero card, deck
// members, VIP cards and cards not owned), raising the card capacity with diamonds, the over-capacity push when
// a card joins, and the catalogue's list of card ids ever owned.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 7600;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}

const C = 'main.cardHandler.';
const getAll = async (c) => c.request(C + 'getAllCards', {});
const coinOf = async (c) => (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo.coin;
const orderOf = (all, cardid) => all.find((x) => x.cardid === cardid).cardorderid;
const lastOf = (all, cardid) => all.filter((x) => x.cardid === cardid).pop().cardorderid;
const testRoute = async (p) => server.raw('GET', p);
const handbookOf = async (c) => {
  const r = await c.request('main.handbookHandler.getUserHandbook', {});
  assert.strictEqual(typeof r.cards, 'string', 'the catalogue comes as JSON text');
  return JSON.parse(r.cards);
};

test('a sale removes the cards, pays by rarity and tells the new coin', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  // Outside the default deck: 2022 (rarity 3), 80031 (4), 100031 (1); added: 2061 (5), 2031 (2).
  for (const id of [2061, 2031]) {
    assert.strictEqual((await testRoute(`/_test/cards/add?uid=${uid}&cardid=${id}`)).status, 200);
  }
  const all = (await getAll(c)).allcards;
  const sell = [orderOf(all, 2022), orderOf(all, 80031), orderOf(all, 100031), lastOf(all, 2061), lastOf(all, 2031)];
  assert.strictEqual(new Set(sell).size, 5);
  const before = await coinOf(c);
  assert.strictEqual(before, 5000);

  const reply = await c.request(C + 'sellUserCards', { sellCards: sell });
  assert.deepStrictEqual(reply, { status: 'ok' });
  const pushed = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(pushed.accountInfo.coin, 5000 + 1500 + 3000 + 500 + 5000 + 1000);
  assert.strictEqual(await coinOf(c), pushed.accountInfo.coin);
  const left = (await getAll(c)).allcards;
  assert.strictEqual(left.length, all.length - 5);
  assert.ok(!left.some((x) => sell.includes(x.cardorderid)), 'the sold cards are gone');
  assert.ok(left.some((x) => x.cardid === 2031), 'the starter 2031 in the deck stays');
  c.close();
});

test('a refused sale sells nothing; a malformed one is an error', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await testRoute(`/_test/cards/add?uid=${uid}&cardid=2012&vip=1`);
  const all = (await getAll(c)).allcards;
  const free = orderOf(all, 2022);
  const cases = [
    { name: 'the hero card', ids: [free, orderOf(all, 1011)], status: 'hero card' },
    { name: 'a deck member', ids: [free, orderOf(all, 2001)], status: 'card in deck' },
    { name: 'a VIP card', ids: [orderOf(all, 2012), free], status: 'vip card' },
    { name: 'a card not owned', ids: [free, 99999], status: 'unknown card' },
    { name: 'one card twice', ids: [free, free], status: 'unknown card' },
    { name: 'no list', msg: {}, errcode: 400 },
    { name: 'a text', msg: { sellCards: String(free) }, errcode: 400 },
    { name: 'an empty list', msg: { sellCards: [] }, errcode: 400 },
    { name: 'no order id', msg: { sellCards: [free, null] }, errcode: 400 },
  ];
  for (const k of cases) {
    const r = await c.request(C + 'sellUserCards', k.msg || { sellCards: k.ids });
    if (k.errcode) assert.strictEqual(r.errcode, k.errcode, k.name);
    else assert.deepStrictEqual(r, { status: k.status }, k.name);
  }
  assert.deepStrictEqual((await getAll(c)).allcards, all, 'nothing was sold');
  assert.strictEqual(await coinOf(c), 5000);
  assert.ok(!c.arrivals.some((p) => p.route === 'onRemoteUserAccountChanged'), 'no coin was told');
  c.close();
});

test('a raise costs 100 diamonds for 50 more cards, up to 500', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  assert.strictEqual((await getAll(c)).cardcap, 60);
  // The demo player holds 200 diamonds: two raises.
  for (const [cap, diamond] of [[110, 100], [160, 0]]) {
    assert.deepStrictEqual(await c.request(C + 'enhanceCardCapacity', {}), { cap });
    assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.diamond, diamond);
    assert.strictEqual((await getAll(c)).cardcap, cap);
  }
  const poor = await c.request(C + 'enhanceCardCapacity', {});
  assert.strictEqual(poor.errcode, 2002, 'too few diamonds');
  assert.strictEqual((await getAll(c)).cardcap, 160);

  await testRoute(`/_test/account/set?uid=${uid}&diamond=1000`);
  await testRoute(`/_test/cards/cap?uid=${uid}&cap=480`);
  assert.deepStrictEqual(await c.request(C + 'enhanceCardCapacity', {}), { cap: 500 }, 'no further than 500');
  const full = await c.request(C + 'enhanceCardCapacity', {});
  assert.strictEqual(full.errcode, 3001, 'at 500');
  await testRoute(`/_test/cards/cap?uid=${uid}&cap=650`);
  assert.strictEqual((await c.request(C + 'enhanceCardCapacity', {})).errcode, 3001, 'above 500');
  const account = (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
  assert.strictEqual(account.diamond, 900, 'only the one raise was paid');
  c.close();
});

test('a card that takes the count over the cap is pushed, from the test route and from a reward', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const count = (await getAll(c)).allcards.length;
  await testRoute(`/_test/cards/cap?uid=${uid}&cap=${count + 1}`);
  const atCap = await testRoute(`/_test/cards/add?uid=${uid}&cardid=2012`);
  assert.strictEqual(atCap.body.count, count + 1);
  // A reply from "main" comes the way its pushes come: one pushed before it would be here by now.
  await getAll(c);
  const overPushes = () => c.arrivals.filter((p) => p.route === 'onUserCardOverMaxNumber').length;
  assert.strictEqual(overPushes(), 0, 'at the cap: no push');
  const over = await testRoute(`/_test/cards/add?uid=${uid}&cardid=2012&count=2`);
  assert.strictEqual(over.body.count, count + 3);
  assert.deepStrictEqual(await c.nextPush('onUserCardOverMaxNumber'), {});
  assert.deepStrictEqual(await c.nextPush('onUserCardOverMaxNumber'), {}, 'one push per card over the cap');
  await getAll(c);
  assert.strictEqual(overPushes(), 2);

  // The tutorial's hero choice hands out its card through the same path.
  const chosen = await c.request('main.guideHandler.chooseHero', { cardid: 2051 });
  assert.strictEqual(chosen.code, 200);
  assert.deepStrictEqual(await c.nextPush('onUserCardOverMaxNumber'), {});
  c.close();
});

test('the catalogue lists every card id owned by type, sold ones included', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await testRoute(`/_test/cards/add?uid=${uid}&cardid=2012`);
  await testRoute(`/_test/cards/add?uid=${uid}&cardid=2001`);
  const all = (await getAll(c)).allcards;
  const sold = { sellCards: [orderOf(all, 2022), orderOf(all, 2012)] };
  assert.deepStrictEqual((await c.request(C + 'sellUserCards', sold)).status, 'ok');
  const book = await handbookOf(c);
  assert.deepStrictEqual(book['201'], [2001, 2012], 'in the order first owned, each id once; 2012 sold since');
  assert.deepStrictEqual(book['202'], [2021, 2022], 'the sold starter 2022 still counts');
  assert.deepStrictEqual(book['101'], [1011], 'the hero card under its own type');
  assert.deepStrictEqual(book['8003'], [80031]);
  for (const never of ['2000', '2006', '3004', '10002']) assert.ok(!(never in book), 'never owned: ' + never);
  c.close();
});

test('the test routes refuse bad values', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  for (const p of ['/_test/cards/add?cardid=1', '/_test/cards/add?cardid=2012&count=0', '/_test/cards/cap?cap=-1',
    '/_test/cards/cap', '/_test/account/set?coin=abc']) {
    assert.strictEqual((await testRoute(p + (p.includes('?') ? '&' : '?') + 'uid=' + uid)).status, 400, p);
  }
  const set = await testRoute(`/_test/account/set?uid=${uid}&coin=7&diamond=8`);
  assert.strictEqual(set.status, 200);
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.coin, 7);
  assert.strictEqual(set.body.accountInfo.diamond, 8);
  c.close();
});
