'use strict';
// Levelling a card on the simulated server: the exp of the materials walks the card up its level chain as the
// demo tables say, the materials go, the coin cost is taken and pushed; bad material lists and a short purse are
// refused without changing anything.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8400;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}

const C = 'main.cardHandler.';
const all = async (c) => (await c.request(C + 'getAllCards', {})).allcards;
const add = async (uid, cardid, extra = '') => {
  assert.strictEqual((await server.raw('GET', `/_test/cards/add?uid=${uid}&cardid=${cardid}${extra}`)).status, 200);
};
const added = (cards, cardid) => cards.filter((x) => x.cardid === cardid).map((x) => x.cardorderid);
const upgrade = (c, cardOid, costCardsOid) => c.request(C + 'tryUpgradeCard', { cardOid, costCardsOid });

test('two level-1 copies lift a rarity-1 card to its top form and cost coin per exp', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await add(uid, 100031);
  await add(uid, 100031);
  const before = await all(c);
  const [card, m1, m2] = added(before, 100031);  // the starter copy, then the two added
  // Each copy brings its exp 0 plus rarity 1's gain 50: 100 reaches level 2, the top of type 10003.
  const reply = await upgrade(c, card, [m1, m2]);
  assert.deepStrictEqual(reply, { expNew: 100, cardIdNew: 100032, cardLevelNew: 2 });
  const pushed = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(pushed.accountInfo.coin, 5000 - 50, '100 exp at 0.5 coin each');
  const after = await all(c);
  assert.strictEqual(after.length, before.length - 2);
  assert.ok(!after.some((x) => x.cardorderid === m1 || x.cardorderid === m2), 'the materials are gone');
  const grown = after.find((x) => x.cardorderid === card);
  assert.deepStrictEqual([grown.cardid, grown.level, grown.exp, grown.power], [100032, 2, 100, 170]);
  const seen = await server.raw('GET', `/_test/cards?uid=${uid}`);
  assert.strictEqual(seen.status, 200);
  assert.strictEqual(seen.body.cards.find((x) => x.cardorderid === card).cardid, 100032);
  assert.strictEqual(seen.body.accountInfo.coin, 4950);
  c.close();
});

test('an exp card gives its table exp alone and a short gain keeps the level', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await add(uid, 2041);
  const cards = await all(c);
  const card = added(cards, 2022)[0];       // rarity 3, level 2: 750 to the next level
  const expCard = added(cards, 2041).pop(); // the added copy (the starter one is in the deck)
  const reply = await upgrade(c, card, [expCard]);
  assert.deepStrictEqual(reply, { expNew: 150, cardIdNew: 2022, cardLevelNew: 2 });
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.coin, 5000 - 225);
  c.close();
});

test('a higher-level material brings the requirements below its level; the rest stays as exp', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await server.raw('GET', `/_test/account/set?uid=${uid}&coin=100000`);
  await add(uid, 2023);  // rarity 3, level 3: 300 + 750 + its gain 450 = 1500
  const cards = await all(c);
  const reply = await upgrade(c, added(cards, 2022)[0], [added(cards, 2023)[0]]);
  // From 2022 (level 2, 0 exp): 750 to level 3, then 1800 needed, 750 left.
  assert.deepStrictEqual(reply, { expNew: 750, cardIdNew: 2023, cardLevelNew: 3 });
  c.close();
});

test('refusals change nothing', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await add(uid, 100031, '&vip=1');
  await add(uid, 100031);
  const cards = await all(c);
  const card = added(cards, 2022)[0];
  const [, vip, plain] = added(cards, 100031);
  const hero = cards.find((x) => x.cardid === 1011).cardorderid;
  const inDeck = added(cards, 2001)[0];
  const cases = [
    ['unknown card', 99999, [plain], 201],
    ['no materials', card, [], 202],
    ['not a list', card, 'x', 202],
    ['the card itself', card, [card], 202],
    ['the hero card', card, [hero], 202],
    ['a deck member', card, [inDeck], 202],
    ['a VIP card', card, [vip], 202],
    ['a repeated id', card, [plain, plain], 202],
    ['an unknown material', card, [99999], 202],
  ];
  for (const [what, oid, costs, code] of cases) {
    assert.strictEqual((await upgrade(c, oid, costs)).errcode, code, what);
  }
  await server.raw('GET', `/_test/account/set?uid=${uid}&coin=10`);
  assert.strictEqual((await upgrade(c, card, [plain])).errcode, 203, '50 exp at 1.5 coin costs 75');
  const after = await all(c);
  assert.deepStrictEqual(after, cards);
  assert.strictEqual(after.find((x) => x.cardorderid === card).cardid, 2022);
  c.close();
});
