'use strict';
// The hero card's routes as the simulated server answers them from the
// player's state: the pool of exp each step is paid from, the limits, the
// faction and skill choices, the skill tree, portraits and resets.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

// A demo player by bare uid, each test its own, with the account figures given.
let demoUid = 7000;
async function enterDemo(accountInfo) {
  const c = await Client.connect(server.connector);
  const uid = ++demoUid;
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  if (accountInfo) await c.request('main.userAccountHandler._testSetAccount', { accountInfo });
  return c;
}

const H = 'main.heroCardHandler.';
const heroCard = async (c) => (await c.request(H + 'getHeroCard', {})).heroCard;
const costExp = async (c) => (await c.request(H + 'getCostExp', {})).costExp;
const heroItem = async (c) => (await c.request('main.cardHandler.getAllCards', {})).allcards
  .find((x) => x.cardid === 1011);

test('the hero card agrees with the owned cards and nothing is spent at first', async () => {
  const c = await enterDemo();
  const h = await heroCard(c);
  const item = await heroItem(c);
  assert.strictEqual(h.cardid, 1011);
  assert.strictEqual(h.cardtype, 101);
  for (const k of ['level', 'cardmaxlevel', 'leadership', 'power', 'groupid', 'elementalid', 'rarity']) {
    assert.strictEqual(h[k], item[k], k);
  }
  assert.strictEqual(h.skillTree.length, 16);
  // A hero in a faction holds the faction skill, the last place of the tree.
  assert.strictEqual(h.skillTree[15], h.groupid > 0 ? 1 : 0);
  assert.deepStrictEqual(await costExp(c), { attrcostexp: 0, skillcostexp: 0 });
  c.close();
});

test('leadership is paid from the pool: the exact price is enough, one less is refused, 9 is the end', async () => {
  // 10000 + 30000 + 120000 for levels 2 to 4.
  const c = await enterDemo({ exp: 160000 });
  for (const level of [2, 3, 4]) {
    const r = await c.request(H + 'upgradeHeroCardLeaderShip', {});
    assert.strictEqual(r.status, 'ok', 'level ' + level);
  }
  assert.strictEqual((await heroCard(c)).leadership, 4);
  assert.strictEqual((await costExp(c)).attrcostexp, 160000);
  const refused = await c.request(H + 'upgradeHeroCardLeaderShip', {});
  assert.ok(refused.errcode, 'a pool of 0 pays nothing');
  assert.ok(refused.errmsg);
  assert.strictEqual((await heroCard(c)).leadership, 4);
  assert.strictEqual((await heroItem(c)).leadership, 4);
  // The power's price of level 2 is 30000: one less is refused.
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { exp: 160000 + 29999 } });
  assert.ok((await c.request(H + 'upgradeHeroCardPower', {})).errcode);
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { exp: 160000 + 30000 } });
  assert.strictEqual((await c.request(H + 'upgradeHeroCardPower', {})).status, 'ok');
  assert.strictEqual((await heroCard(c)).power, 2);
  // At 9 the step is refused whatever the pool.
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { exp: 500000000 } });
  for (let i = 0; i < 5; i++) assert.strictEqual((await c.request(H + 'upgradeHeroCardLeaderShip', {})).status, 'ok');
  assert.strictEqual((await heroCard(c)).leadership, 9);
  assert.ok((await c.request(H + 'upgradeHeroCardLeaderShip', {})).errcode);
  c.close();
});

test('a star cut costs 2000000 from five stars and 5000000 from four, and three stars are the end', async () => {
  const c = await enterDemo({ exp: 7000000 });
  const first = await c.request(H + 'subHeroCardMaxStar', {});
  assert.strictEqual(first.status, 'ok');
  assert.strictEqual(first.maxlevel, 4);
  assert.ok(first.level <= 4);
  assert.strictEqual((await costExp(c)).attrcostexp, 2000000);
  const second = await c.request(H + 'subHeroCardMaxStar', {});
  assert.strictEqual(second.maxlevel, 3);
  assert.strictEqual((await costExp(c)).attrcostexp, 7000000);
  assert.ok((await c.request(H + 'subHeroCardMaxStar', {})).errcode);
  assert.strictEqual((await heroItem(c)).cardmaxlevel, 3);
  c.close();
});

test('the faction is opened by the faction skill, then chosen; the skill is chosen among the learned ones', async () => {
  const c = await enterDemo({ exp: 1000000, level: 30 });
  await c.request(H + 'resetHeroCardVIP', {});
  // A reset (diamonds set first) brings the hero back without a faction.
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { diamond: 600 } });
  assert.strictEqual((await c.request(H + 'resetHeroCard', {})).status, 'ok');
  let h = await heroCard(c);
  assert.strictEqual(h.groupid, 0);
  assert.strictEqual(h.skillTree[15], 0);
  assert.ok((await c.request(H + 'updateHeroCardGroupId', { groupid: 2 })).errcode, 'not opened yet');
  assert.strictEqual((await c.request(H + 'upgradeHeroCardSkillTree', { skillId: 41 })).status, 'ok');
  assert.strictEqual((await costExp(c)).skillcostexp, 20000);
  assert.ok((await c.request(H + 'upgradeHeroCardSkillTree', { skillId: 41 })).errcode, 'one level only');
  assert.strictEqual((await c.request(H + 'updateHeroCardGroupId', { groupid: 2 })).status, 'ok');
  assert.ok((await c.request(H + 'updateHeroCardGroupId', { groupid: 999 })).errcode);
  assert.strictEqual((await heroItem(c)).groupid, 2);
  // 12 needs 11 first; 11 is learned twice at 30000 and 50000.
  assert.ok((await c.request(H + 'upgradeHeroCardSkillTree', { skillId: 12 })).errcode);
  assert.ok((await c.request(H + 'updateHeroCardSkillData', { skillId: 11 })).errcode, 'not learned');
  assert.strictEqual((await c.request(H + 'upgradeHeroCardSkillTree', { skillId: 11 })).status, 'ok');
  assert.strictEqual((await c.request(H + 'updateHeroCardSkillData', { skillId: 11 })).status, 'ok');
  h = await heroCard(c);
  assert.strictEqual(h.skilltype, 11);
  assert.strictEqual(h.skilleffecttype, 11);
  assert.strictEqual(h.skilleffectvalue_1, 3);
  assert.strictEqual((await c.request(H + 'upgradeHeroCardSkillTree', { skillId: 11 })).status, 'ok');
  h = await heroCard(c);
  assert.strictEqual(h.skillTree[0], 2);
  assert.strictEqual(h.skilleffectvalue_1, 5, 'the chosen skill takes its new level');
  assert.strictEqual((await costExp(c)).skillcostexp, 100000);
  // A skill whose achievement is not reached stays shut; the faction skill is no choice.
  assert.ok((await c.request(H + 'updateHeroCardSkillData', { skillId: 41 })).errcode);
  assert.strictEqual((await c.request(H + 'updateHeroCardSkillData', { skillId: 0 })).status, 'ok');
  h = await heroCard(c);
  assert.strictEqual(h.skilltype, 0);
  assert.strictEqual(h.skilleffecttype, 0);
  c.close();
});

test('the skill tree refuses a price above the pool', async () => {
  const c = await enterDemo({ exp: 19999, level: 30, diamond: 600 });
  await c.request(H + 'resetHeroCard', {});
  const r = await c.request(H + 'upgradeHeroCardSkillTree', { skillId: 41 });
  assert.ok(r.errcode);
  assert.strictEqual((await heroCard(c)).skillTree[15], 0);
  assert.strictEqual((await costExp(c)).skillcostexp, 0);
  c.close();
});

test('a reset costs 600 diamonds, gives the level\'s stars back and empties both counters', async () => {
  const c = await enterDemo({ exp: 5000000, level: 37, diamond: 599 });
  await c.request(H + 'upgradeHeroCardLeaderShip', {});
  assert.strictEqual((await c.request(H + 'resetHeroCard', {})).errcode, 2002);
  assert.strictEqual((await heroCard(c)).leadership, 2);
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { diamond: 600 } });
  assert.strictEqual((await c.request(H + 'resetHeroCard', {})).status, 'ok');
  const h = await heroCard(c);
  assert.strictEqual(h.level, 3);
  assert.strictEqual(h.cardmaxlevel, 5);
  assert.strictEqual(h.leadership, 1);
  assert.strictEqual(h.power, 1);
  assert.strictEqual(h.groupid, 0);
  assert.strictEqual(h.photo, 1);
  assert.deepStrictEqual(h.skillTree, new Array(16).fill(0));
  assert.deepStrictEqual(await costExp(c), { attrcostexp: 0, skillcostexp: 0 });
  const a = (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
  assert.strictEqual(a.diamond, 0);
  c.close();
});

test('no free reset is left for a player without VIP', async () => {
  const c = await enterDemo();
  const left = await c.request('main.vipHandler.getUserFreeResetHeroLeftTimes', {});
  assert.strictEqual(left.status, -1);
  assert.strictEqual((await c.request(H + 'resetHeroCardVIP', {})).status, -1);
  c.close();
});

test('portraits open with the player\'s level', async () => {
  const c = await enterDemo({ level: 29 });
  assert.strictEqual((await c.request(H + 'updateHeroCardPhoto', { photo: 2 })).status, 'ok');
  assert.ok((await c.request(H + 'updateHeroCardPhoto', { photo: 3 })).errcode);
  assert.ok((await c.request(H + 'updateHeroCardPhoto', { photo: 6 })).errcode);
  assert.strictEqual((await heroCard(c)).photo, 2);
  const item = await heroItem(c);
  assert.strictEqual(item.originpic, 'card_big_1012.jpg');
  assert.strictEqual(item.headpic, 'card_head_1012.png');
  c.close();
});

test('the hero test routes read the hero and give the account an exp the player is told of', async () => {
  const c = await enterDemo({ exp: 50000 });
  const uid = demoUid;
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.exp, 50000, 'the demo set-up');
  const told = c.nextPush('onRemoteUserAccountChanged');
  const set = await server.raw('GET', '/_test/hero/exp?uid=' + uid + '&exp=200000');
  assert.strictEqual(set.status, 200);
  assert.strictEqual(set.body.exp, 200000);
  assert.strictEqual(set.body.pool, 200000);
  assert.strictEqual((await told).accountInfo.exp, 200000);
  assert.strictEqual((await c.request(H + 'upgradeHeroCardLeaderShip', {})).status, 'ok');
  const look = (await server.raw('GET', '/_test/hero?uid=' + uid)).body;
  assert.strictEqual(look.attrcostexp, 10000);
  assert.strictEqual(look.pool, 190000);
  assert.strictEqual(look.heroCard.leadership, (await heroCard(c)).leadership);
  for (const bad of ['-1', '2.5', 'x']) {
    assert.strictEqual((await server.raw('GET', '/_test/hero/exp?uid=' + uid + '&exp=' + bad)).status, 400, bad);
  }
  assert.strictEqual((await server.raw('GET', '/_test/hero?uid=' + uid)).body.exp, 200000, 'a refusal changes nothing');
  c.close();
});
