'use strict';
// The shop's card packages on the simulated server: the main and faction lists, an opening that takes the price,
// draws cards from the demo table into the player's cards, adds a coin package's coins and the luck, and pushes the
// account; 2002 when the money is short, 11002 for the first-charge gift before a recharge, the gift once after it;
// the test routes that set the money, luck and recharge and read what was bought.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const shop = require('../game/shop');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8800;
async function enter(uid) {
  const c = await require('./client').connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}
const S = 'main.shopHandler.';
const cardIds = () => new Set(require('../game/tables').get('cardbase').map((r) => Number(r.cardid)));
async function setShop(uid, q) {
  const r = await server.raw('GET', `/_test/shop/set?uid=${uid}&${q}`);
  assert.strictEqual(r.status, 200, JSON.stringify(r.body));
  return r.body;
}
const readShop = async (uid) => (await server.raw('GET', `/_test/shop?uid=${uid}`)).body;

test('the main list has every package with its fields; the faction list the five faction packages', async () => {
  const c = await enter(++demoUid);
  const main = await c.request(S + 'getCardPackages', {});
  assert.strictEqual(main.status, 200);
  assert.deepStrictEqual(main.data.map((p) => p.id), [1001, 1002, 1003, 1004, 1010, 1011, 1012, 1013]);
  for (const p of main.data) {
    for (const k of ['cost', 'price', 'desc', 'descColor', 'pic', 'discount', 'numOpen']) assert.ok(k in p, k);
  }
  assert.strictEqual(main.data.find((p) => p.id === 1004).isRecharged, false);
  assert.strictEqual(main.data.find((p) => p.id === 1004).price, 0);
  const faction = await c.request(S + 'getCardPackages', { type: 2 });
  assert.deepStrictEqual(faction.data.map((p) => p.id), [10131, 10132, 10133, 10134, 10135]);
  c.close();
});

test('an opening takes the price, adds the drawn cards, the coins and the luck, and pushes the account', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await setShop(uid, 'coin=20000&luck=0');
  await c.nextPush('onRemoteUserAccountChanged');
  const before = (await readShop(uid)).cards.length;
  const r = await c.request(S + 'openCardPackage', { packType: 1001, numOpen: 10 });
  assert.strictEqual(r.errcode, undefined, JSON.stringify(r));
  assert.strictEqual(r.data.length, 10);
  const known = cardIds();
  assert.ok(r.data.every((id) => known.has(id)), 'every card is of the demo table');
  assert.strictEqual(r.coin, 5000);
  assert.strictEqual(r.packtype, '1001');
  assert.strictEqual(r.showLuck, true);
  const pushed = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(pushed.accountInfo.coin, 20000 - 10000 + 5000);
  assert.strictEqual(pushed.accountInfo.luck_in_shop, 50);
  const after = await readShop(uid);
  assert.strictEqual(after.cards.length, before + 10);
  assert.deepStrictEqual(after.cards.slice(-10), r.data);
  assert.deepStrictEqual(after.bought, [{ packType: 1001, numOpen: 10, cards: r.data, coin: 5000 }]);
  c.close();
});

test('faction packages draw their own group and raise the second luck', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await setShop(uid, 'diamond=1000&luck2=7');
  const r = await c.request(S + 'openCardPackage', { packType: '10132', numOpen: 1 });
  assert.strictEqual(r.errcode, undefined, JSON.stringify(r));
  const row = require('../game/tables').get('cardbase').find((x) => Number(x.cardid) === r.data[0]);
  assert.strictEqual(Number(row.groupid), 2);
  const info = (await readShop(uid)).accountInfo;
  assert.strictEqual(info.luck_in_shop2, 9);
  assert.strictEqual(info.diamond, 1000 - 120);
  c.close();
});

test('short money is 2002 and takes nothing, for each currency', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await setShop(uid, 'coin=10&diamond=5&vxticket=0');
  for (const packType of [1001, 1002, 1003, 10131]) {
    const r = await c.request(S + 'openCardPackage', { packType, numOpen: 1 });
    assert.strictEqual(r.errcode, shop.ERR_NO_MONEY, `${packType}: ${JSON.stringify(r)}`);
    assert.ok(r.errmsg);
  }
  const s = await readShop(uid);
  assert.deepStrictEqual(s.bought, []);
  assert.strictEqual(s.accountInfo.coin, 10);
  assert.strictEqual(s.accountInfo.diamond, 5);
  c.close();
});

test('the first-charge gift: 11002 before a recharge, once after it, then gone from the list', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const refused = await c.request(S + 'openCardPackage', { packType: 1004, numOpen: 1 });
  assert.strictEqual(refused.errcode, shop.ERR_NOT_RECHARGED);
  assert.strictEqual((await setShop(uid, 'recharged=1')).recharged, true);
  const list = await c.request(S + 'getCardPackages', {});
  assert.strictEqual(list.data.find((p) => p.id === 1004).isRecharged, true);
  const r = await c.request(S + 'openCardPackage', { packType: '1004', numOpen: 1 });
  assert.strictEqual(r.errcode, undefined, JSON.stringify(r));
  assert.strictEqual(r.packtype, '1004');
  assert.strictEqual(r.data.length, 1);
  const again = await c.request(S + 'openCardPackage', { packType: 1004, numOpen: 1 });
  assert.ok(again.errcode, 'claimable once');
  const later = await c.request(S + 'getCardPackages', {});
  assert.ok(!later.data.some((p) => p.id === 1004));
  c.close();
});

test('the faction tile and unknown packages cannot be opened; a bad test value is refused', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  for (const packType of [1013, 9999, undefined]) {
    const r = await c.request(S + 'openCardPackage', { packType, numOpen: 1 });
    assert.ok(r.errcode && r.errcode !== shop.ERR_NO_MONEY, JSON.stringify(r));
  }
  assert.strictEqual((await server.raw('GET', `/_test/shop/set?uid=${uid}&coin=abc`)).status, 400);
  assert.strictEqual((await server.raw('GET', `/_test/shop/set?uid=${uid}&recharged=yes`)).status, 400);
  c.close();
});

test('draws follow the table rows: rarity floors hold and luck makes rare cards likelier', () => {
  let seed = 1;
  const random = () => { seed = (seed * 16807) % 2147483647; return seed / 2147483647; };
  const pool = shop.pool({ minRarity: 4 });
  assert.ok(pool.length > 0 && pool.every((r) => Number(r.rarity) >= 4));
  const all = shop.pool({});
  const rare = (luck) => {
    let n = 0;
    for (let i = 0; i < 4000; i++) {
      const id = shop.drawOne(all, luck, random);
      if (Number(all.find((r) => Number(r.cardid) === id).rarity) >= 4) n++;
    }
    return n;
  };
  assert.ok(rare(200) > rare(0) * 1.2, 'more rare cards with luck');
});
