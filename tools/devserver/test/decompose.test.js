'use strict';
// Decomposing on the simulated server: an A or S card outside every deck gives its rarity's fragments from the
// table "decompose" and leaves the player's cards; every refusal changes nothing.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8700;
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
const fragments = async (c) => (await c.request(C + 'getUserFragmentInfo', {})).fragmentInfo;

test('an S card gives 10 fragments and an A card 1; the cards go and the count is kept', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  assert.strictEqual(await fragments(c), 0, 'a new player has none');
  await add(uid, 50039);
  const before = await all(c);
  const s = added(before, 50039)[0];
  const a = added(before, 80031)[0];  // the starter copy lies in no deck
  assert.deepStrictEqual(await c.request(C + 'decompose', { cardOid: s }), { status: 200, fragment: 10, fragmentInfo: 10 });
  assert.deepStrictEqual(await c.request(C + 'decompose', { cardOid: String(a) }),
    { status: 200, fragment: 1, fragmentInfo: 11 }, 'an order id as text is the same card');
  assert.strictEqual(await fragments(c), 11);
  const after = await all(c);
  assert.strictEqual(after.length, before.length - 2);
  assert.ok(!after.some((x) => x.cardorderid === s || x.cardorderid === a));
  const seen = await server.raw('GET', `/_test/decompose?uid=${uid}`);
  assert.strictEqual(seen.status, 200);
  assert.strictEqual(seen.body.fragments, 11);
  assert.strictEqual(seen.body.count, after.length);
  assert.deepStrictEqual(seen.body.decomposed.map((d) => [d.cardorderid, d.cardid, d.rarity, d.fragment]),
    [[s, 50039, 5, 10], [a, 80031, 4, 1]]);
  c.close();
});

test('refusals change nothing and say why', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await server.raw('GET', `/_test/decompose?uid=${uid}&fragments=5`);
  await add(uid, 2071, '&vip=1');
  const cards = await all(c);
  const hero = cards.find((x) => x.cardid === 1011).cardorderid;
  const vip = cards.find((x) => x.cardid === 2071 && x.vipcard).cardorderid;
  const inDeck = cards.find((x) => x.cardid === 2061).cardorderid;  // a starter S card of the first deck
  const low = cards.find((x) => x.cardid === 2022).cardorderid;
  const cases = [[{ cardOid: 99999 }, 201], [{}, 201], [{ cardOid: hero }, 202], [{ cardOid: vip }, 202],
    [{ cardOid: inDeck }, 203], [{ cardOid: low }, 204]];
  for (const [msg, errcode] of cases) {
    const reply = await c.request(C + 'decompose', msg);
    assert.strictEqual(reply.errcode, errcode, JSON.stringify(msg));
    assert.ok(typeof reply.errmsg === 'string' && reply.errmsg.length > 0, 'a refusal carries its message');
    assert.strictEqual(reply.status, undefined);
  }
  assert.strictEqual(await fragments(c), 5);
  assert.strictEqual((await all(c)).length, cards.length);
  assert.deepStrictEqual((await server.raw('GET', `/_test/decompose?uid=${uid}`)).body.decomposed, []);
  assert.strictEqual((await server.raw('GET', `/_test/decompose?uid=${uid}&fragments=-1`)).status, 400);
  c.close();
});

test('decomposing and the exchange count the same fragments', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  assert.strictEqual((await server.raw('GET', `/_test/fragment/set?uid=${uid}&fragment=5`)).status, 200);
  assert.strictEqual(await fragments(c), 5, 'the exchange\'s count is the one decomposing reads');
  await add(uid, 50039);
  const s = added(await all(c), 50039)[0];
  assert.strictEqual((await c.request(C + 'decompose', { cardOid: s })).fragmentInfo, 15);
  assert.strictEqual((await server.raw('GET', `/_test/fragment?uid=${uid}`)).body.fragment, 15);
  c.close();
});
