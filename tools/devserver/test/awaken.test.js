'use strict';
// Awakening a card on the simulated server: a card at the top of its ordinary forms eats one card of its faction
// and rarity, pays its rarity's "awakencoin" and becomes its type's awakened form; every refusal changes nothing.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8500;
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
const awaken = (c, cardOid, costCardOid) => c.request(C + 'tryAwakenCard', { cardOid, costCardOid });

test('a top-level card eats one of its faction and rarity, pays the awaken price and turns awakened', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await server.raw('GET', `/_test/account/set?uid=${uid}&coin=400000`);
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.coin, 400000);
  await add(uid, 80033, '&level=3');
  const before = await all(c);
  const card = added(before, 80033)[0];
  const material = added(before, 80031)[0];  // the starter copy: faction 1, rarity 4, in no deck
  assert.strictEqual(before.find((x) => x.cardorderid === card).level, 3, 'the test route set the level');
  const reply = await awaken(c, card, material);
  assert.deepStrictEqual(reply, { cardIdNew: 80034 });
  const pushed = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(pushed.accountInfo.coin, 400000 - 300000, 'rarity 4 awakens for 300000 in the demo table');
  const after = await all(c);
  assert.strictEqual(after.length, before.length - 1);
  assert.ok(!after.some((x) => x.cardorderid === material), 'the material is gone');
  const turned = after.find((x) => x.cardorderid === card);
  assert.deepStrictEqual([turned.cardid, turned.level, turned.awaken, turned.rarity, turned.power],
    [80034, 3, 1, 4, 480]);
  const seen = await server.raw('GET', `/_test/cards?uid=${uid}`);
  assert.strictEqual(seen.body.cards.find((x) => x.cardorderid === card).cardid, 80034);
  assert.strictEqual(seen.body.accountInfo.coin, 100000);
  c.close();
});

test('refusals change nothing', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await server.raw('GET', `/_test/account/set?uid=${uid}&coin=1000000`);
  for (const [id, extra] of [[80033, '&level=3'], [80031, ''], [80031, '&vip=1'], [80034, ''], [100032, ''],
    [2053, ''], [2061, '']]) {
    await add(uid, id, extra);
  }
  let cards = await all(c);
  const [starter, plain, vip] = added(cards, 80031);
  // The starter copy goes into a deck that is not the default one.
  const set = await c.request('main.deckHandler.setDeck', { deckid: 2, deckcontent: [starter] });
  assert.strictEqual(set.status, 'ok');
  cards = await all(c);
  const card = added(cards, 80033)[0];
  const hero = cards.find((x) => x.cardid === 1011).cardorderid;
  const cases = [
    ['unknown card', 99999, plain, 201],
    ['below the top of its forms', added(cards, 2022)[0], added(cards, 2021)[0], 204],
    ['awakened already', added(cards, 80034)[0], plain, 204],
    ['a type without awakened form', added(cards, 100032)[0], added(cards, 100031)[0], 204],
    ['the card itself', card, card, 202],
    ['the hero card', card, hero, 202],
    ['a deck member', card, starter, 202],
    ['a VIP card', card, vip, 202],
    // The added copies, in no deck: faction 4 with rarity 4, and faction 1 with rarity 5.
    ['another faction', card, added(cards, 2053)[0], 202],
    ['another rarity', card, added(cards, 2061).pop(), 202],
    ['an unknown material', card, 99999, 202],
    ['no material', card, undefined, 202],
  ];
  for (const [what, oid, cost, code] of cases) {
    assert.strictEqual((await awaken(c, oid, cost)).errcode, code, what);
  }
  await server.raw('GET', `/_test/account/set?uid=${uid}&coin=299999`);
  assert.strictEqual((await awaken(c, card, plain)).errcode, 203, 'rarity 4 costs 300000');
  assert.deepStrictEqual(await all(c), cards);
  c.close();
});

test('the test route refuses a level that is not a whole number of 1 or more', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  for (const level of ['0', 'x', '-2']) {
    assert.strictEqual((await server.raw('GET', `/_test/cards/add?uid=${uid}&cardid=80031&level=${level}`)).status,
      400, level);
  }
  c.close();
});
