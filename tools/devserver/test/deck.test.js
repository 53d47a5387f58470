'use strict';
// The deck routes as the simulated server answers them from the player's
// cards: a deck is stored only when it keeps the rules the client checks
// (cost limit, one card per type), the default deck is one deck with cards,
// and every change is pushed and kept for the next connection.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 7400;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}

const D = 'main.deckHandler.';
const cards = async (c) => (await c.request('main.cardHandler.getAllCards', {})).allcards;
const decks = async (c) => (await c.request(D + 'getAllDecks', {})).alldecks;
const orderOf = (all, cardid) => all.find((x) => x.cardid === cardid).cardorderid;

test('a deck is stored, answered with every deck, pushed, and found again on the next connection', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const all = await cards(c);
  const content = [orderOf(all, 2001), orderOf(all, 2022), orderOf(all, 30011)];
  const reply = await c.request(D + 'setDeck', { deckid: 2, deckcontent: content });
  const pushed = c.nextPush('onRemoteUserDeckChanged');
  assert.strictEqual(reply.status, 'ok');
  assert.strictEqual(reply.alldecks.length, 4);
  assert.deepStrictEqual(reply.alldecks.find((d) => d.deckid === 2).deckcontent, content);
  assert.deepStrictEqual((await pushed).alldecks, reply.alldecks);
  c.close();
  const again = await enter(uid);
  assert.deepStrictEqual((await decks(again)).find((d) => d.deckid === 2).deckcontent, content);
  again.close();
});

test('one card per type, an empty deck is stored, bad content is an error', async () => {
  const c = await enter(++demoUid);
  const all = await cards(c);
  const before = await decks(c);
  // A level-3 demo player may field a cost of 16; the starter cards are of level 1 but 2022 (2).
  const cheap = all.filter((x) => x.cardid !== 1011 && x.cardid !== 2022).map((x) => x.cardorderid);
  const cases = [
    { name: 'two cards of type 202', content: [orderOf(all, 2021), orderOf(all, 2022)], status: 'same card type twice' },
    { name: 'an empty deck', content: [], status: 'ok' },
    { name: 'not owned', content: [99999], errcode: 500 },
    { name: 'a card twice', content: [cheap[0], cheap[0]], errcode: 500 },
    { name: 'no list', content: 'oops', errcode: 500 },
  ];
  for (const k of cases) {
    const r = await c.request(D + 'setDeck', { deckid: 3, deckcontent: k.content });
    if (k.errcode) assert.strictEqual(r.errcode, k.errcode, k.name);
    else assert.strictEqual(r.status, k.status, k.name);
  }
  assert.deepStrictEqual((await decks(c)).find((d) => d.deckid === 3).deckcontent, [], 'only the empty deck was stored');
  assert.deepStrictEqual((await decks(c)).find((d) => d.deckid === 1), before.find((d) => d.deckid === 1));
  c.close();
});

test('over the cost limit is refused before the type rule', async () => {
  const c = await enter(++demoUid);
  // At level 1 the limit is 12; the whole collection costs more and holds type 202 twice.
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { level: 1 } });
  const all = await cards(c);
  const ids = all.map((x) => x.cardorderid);
  assert.ok(all.reduce((s, x) => s + x.level, 0) > 12, 'the whole collection costs more than 12');
  const r = await c.request(D + 'setDeck', { deckid: 4, deckcontent: ids });
  assert.strictEqual(r.status, 'cost over limit', 'the cost rule comes first');
  c.close();
});

test('the default deck: one deck at a time, a deck without cards refused, an unknown deck an error', async () => {
  const c = await enter(++demoUid);
  const all = await cards(c);
  await c.request(D + 'setDeck', { deckid: 3, deckcontent: [orderOf(all, 2001)] });
  assert.strictEqual((await c.request(D + 'setDefaultDeck', { defaultDeckid: 3 })).status, 'update ok');
  assert.deepStrictEqual((await decks(c)).map((d) => d.isdefault), [false, false, true, false]);
  assert.strictEqual((await c.request(D + 'setDefaultDeck', { defaultDeckid: 3 })).status, 'ok');
  assert.strictEqual((await c.request(D + 'setDefaultDeck', { defaultDeckid: 2 })).status, 'empty deck');
  assert.strictEqual((await c.request(D + 'setDefaultDeck', { defaultDeckid: 9 })).errcode, 500);
  assert.deepStrictEqual((await decks(c)).map((d) => d.isdefault), [false, false, true, false]);
  c.close();
});

test('the test routes: a player\'s decks with their card ids, and a guide step set for the next login', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const all = await cards(c);
  await c.request(D + 'setDeck', { deckid: 2, deckcontent: [orderOf(all, 2022), orderOf(all, 2001)] });
  const look = (await server.raw('GET', '/_test/decks?uid=' + uid)).body;
  assert.strictEqual(look.decks.length, 4);
  assert.deepStrictEqual(look.decks[1].cardids, [2022, 2001]);
  assert.strictEqual(look.decks[0].isdefault, true);
  const set = await server.raw('GET', '/_test/guides/set?uid=' + uid + '&name=gcard_deck_edit&step=1');
  assert.strictEqual(set.status, 200);
  assert.strictEqual(set.body.guides.gcard_deck_edit, 1);
  const guides = (await c.request('main.guideHandler.getGuideInfo', {})).guides;
  assert.deepStrictEqual(guides.find((g) => g.guideName === 'gcard_deck_edit'), { guideName: 'gcard_deck_edit', step: 1 });
  assert.strictEqual((await server.raw('GET', '/_test/guides/set?uid=' + uid + '&name=x&step=-1')).status, 400);
  c.close();
});
