'use strict';
// The card draw of the simulated server: granted by a won story or tower
// duel, drawn position by position (the first free, then rising diamond
// costs, 2002 without them), recovered after a reconnection, completed.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');
const Duel = require('../game/duel');
const towerAward = require('../game/towerAward');
const tables = require('../game/tables');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const enter = () => server.enterPlayer('draw');

const tower = (c, name, body) => c.request('main.towerHandler.' + name, body || {});
const query = (o) => Object.entries(o).map(([k, v]) => k + '=' + encodeURIComponent(v)).join('&');
const knownCard = (id) => (tables.get('cardbase') || []).some((r) => Number(r.cardid) === Number(id));
const isEntry = (e) => (typeof e === 'number' && knownCard(e)) || /^coin:\d+$/.test(e);
const ownedIds = async (c) => (await c.request('main.cardHandler.getAllCards', {})).allcards.map((x) => x.cardid);

// A duel of that battle type, won or lost in its first round: life 100 falls to the 260 power of
// the player's second card (4 x 6 soldiers beat the computer's 3 x 4), or the player commits none.
async function playOneRound(c, uid, battleType, win) {
  const started = await server.raw('GET', '/_test/duel/start?' + query({ uid, battleType, life: 100, push: 0 }));
  assert.strictEqual(started.status, 200, JSON.stringify(started.body));
  assert.strictEqual((await c.request('battle.battleHandler.readyDuel', {})).code, 200);
  for (;;) {
    const b = await c.nextPush('battle.onBattleCommand');
    if (b.subroute === 'onRoundStart') {
      const choice = win ? { cardIndex: 1, soldierNum: 5 } : { cardIndex: 0, soldierNum: 0 };
      assert.strictEqual((await c.request('battle.battleHandler.chooseCardFight',
        Object.assign({ abuse: false, inspire: false }, choice))).code, 200);
    }
    if (b.subroute === 'onDuelEnd') return b.duelEnd;
  }
}

test('a won story or tower duel grants a draw that waits; another battle type or a loss grants none', async () => {
  const cases = [
    { battleType: 1, win: true, draw: true },
    { battleType: 5, win: true, draw: true },
    { battleType: 4, win: true, draw: false },
    { battleType: 1, win: false, draw: false },
  ];
  for (const k of cases) {
    const name = JSON.stringify(k);
    const p = await enter();
    const end = await playOneRound(p.c, p.uid, k.battleType, k.win);
    assert.strictEqual(end.win, k.win, name);
    assert.strictEqual(end.reward.drawCard, k.draw ? 1 : undefined, name);
    assert.strictEqual((await tower(p.c, 'hasAward')).hasAward, k.draw, name);
    await p.c.close();
  }
});

test('draws: the first free, then 20 and 50 diamonds, 2002 without them; the cards join the collection', async () => {
  const p = await enter();
  const { c } = p;
  assert.strictEqual((await tower(c, 'getAward2', { index: 1 })).errcode, 500, 'no award waits yet');
  assert.deepStrictEqual((await tower(c, '_testSetAward', { hasAward: true })).hasAward, true);
  assert.deepStrictEqual((await tower(c, 'getAwardGetted')).cards, [0, 0, 0]);
  const before = await ownedIds(c);

  const first = await tower(c, 'getAward2', { index: 2 });
  assert.strictEqual(first.code, 200, JSON.stringify(first));
  assert.strictEqual(first.cards.length, 3);
  assert.ok(first.cards.every(isEntry), JSON.stringify(first.cards));
  assert.strictEqual(first.diamond, towerAward.COSTS[1]);
  const [d1, u1, u2] = first.cards;
  assert.deepStrictEqual((await tower(c, 'getAwardGetted')).cards, [0, d1, 0]);
  assert.strictEqual((await tower(c, 'getAward2', { index: 2 })).errcode, 500, 'a drawn position is not drawn again');
  for (const index of [0, 4, 'x']) assert.strictEqual((await tower(c, 'getAward2', { index })).errcode, 400, index);

  // A new player holds 50 diamonds: the second draw costs 20, the third 50.
  const second = await tower(c, 'getAward2', { index: 1 });
  assert.strictEqual(second.code, 200, JSON.stringify(second));
  assert.deepStrictEqual(second.cards, [u1, d1, u2], 'the drawn entry, those drawn before, those face down');
  assert.strictEqual(second.diamond, towerAward.COSTS[2]);
  const paid = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(paid.accountInfo.diamond, 50 - towerAward.COSTS[1]);

  const refused = await tower(c, 'getAward2', { index: 3 });
  assert.strictEqual(refused.errcode, 2002);
  assert.ok(refused.errmsg);
  assert.deepStrictEqual((await tower(c, 'getAwardGetted')).cards, [u1, d1, 0], 'a refused draw changes nothing');
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { diamond: 100 } });
  await c.nextPush('onRemoteUserAccountChanged');
  const third = await tower(c, 'getAward2', { index: 3 });
  assert.strictEqual(third.code, 200, JSON.stringify(third));
  assert.deepStrictEqual(third.cards, [u2, d1, u1]);
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.diamond, 100 - towerAward.COSTS[2]);
  assert.deepStrictEqual((await tower(c, 'getAwardGetted')).cards, [u1, d1, u2]);

  const after = await ownedIds(c);
  const drawnCards = [d1, u1, u2].filter((e) => typeof e === 'number');
  assert.deepStrictEqual(after.slice(before.length).sort(), drawnCards.sort(), 'every drawn card is owned now');

  assert.strictEqual((await tower(c, 'completeTowerCardAward')).code, 200);
  assert.strictEqual((await tower(c, 'hasAward')).hasAward, false);
  assert.deepStrictEqual((await tower(c, 'getAwardGetted')).cards, [0, 0, 0]);
  assert.strictEqual((await tower(c, 'getAward2', { index: 1 })).errcode, 500);
  await c.close();
});

test('a drawn coin reward is booked on the account; a second award brings other entries', async () => {
  const p = await enter();
  const { c } = p;
  const entries = [];
  for (let k = 0; k < 2; k++) {
    await tower(c, '_testSetAward', { hasAward: true });
    for (let index = 1; index <= 3; index++) {
      await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { diamond: 500, coin: 1000 } });
      await c.nextPush('onRemoteUserAccountChanged');
      const r = await tower(c, 'getAward2', { index });
      assert.strictEqual(r.code, 200, JSON.stringify(r));
      entries.push(r.cards[0]);
      const coins = r.cards[0] === 'coin:500';
      // One push books what the draw changed: its cost after the first, the coins of a coin reward.
      if (index > 1 || coins) {
        const told = await c.nextPush('onRemoteUserAccountChanged');
        assert.strictEqual(told.accountInfo.coin, coins ? 1500 : undefined, JSON.stringify(told));
        assert.strictEqual(told.accountInfo.diamond, index > 1 ? 500 - towerAward.COSTS[index - 1] : undefined);
      }
    }
    await tower(c, 'completeTowerCardAward');
  }
  assert.ok(entries.includes('coin:500'), JSON.stringify(entries));
  assert.notDeepStrictEqual(entries.slice(0, 3), entries.slice(3), 'each award has its own entries');
  await c.close();
});

test('the test helper takes a waiting award away again', async () => {
  const p = await enter();
  await tower(p.c, '_testSetAward', { hasAward: true });
  await tower(p.c, 'getAward2', { index: 1 });
  assert.strictEqual((await tower(p.c, '_testSetAward', { hasAward: false })).hasAward, false);
  assert.deepStrictEqual((await tower(p.c, 'getAwardGetted')).cards, [0, 0, 0]);
  await p.c.close();
});
