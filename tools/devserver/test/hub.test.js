'use strict';
// The hub's routes and pushes as the simulated server answers them from the
// player's state: energy on the server's clock, account pushes, the badge
// checks, special events, the code boxes, and players past the tutorial.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const enterWithToken = (s, form) => s.enterPlayer('hub', form);

// A demo player by bare uid, each test its own.
let demoUid = 5000;
async function enterDemo() {
  const c = await Client.connect(server.connector);
  const uid = ++demoUid;
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return { c, uid };
}

const HOUR = 3600000;
const advance = (c, ms) => c.request('main.userAccountHandler._testAdvanceClock', { ms });
const account = async (c) => (await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo;
const guideStep = (guides, name) => (guides.find((g) => g.guideName === name) || { step: 0 }).step;

test('energy regenerates on the server clock below 50 and every answer says when the next point comes', async (t) => {
  const { c } = await enterDemo();
  await c.request('main.userAccountHandler._testAdvanceClock', { ms: 0, freeze: true });
  t.after(() => c.request('main.userAccountHandler._testAdvanceClock', { ms: 0, freeze: false }).then(() => c.close()));
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { energy: 47 } });
  const pushed = await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual(pushed.accountInfo.energy, 47);
  assert.strictEqual(pushed.accountInfo.nextEnergyTime, 600000);
  // Half a point's time on: same energy, the next point nearer.
  await advance(c, 300000);
  let a = await account(c);
  assert.strictEqual(a.energy, 47);
  assert.strictEqual(a.nextEnergyTime, 300000);
  const steps = [
    { ms: a.nextEnergyTime, energy: 48 },
    { ms: 600000, energy: 49 },
    { ms: 600000, energy: 50 },
    { ms: 5 * 600000, energy: 50 },  // the cap holds
  ];
  for (const s of steps) {
    await advance(c, s.ms);
    a = await account(c);
    assert.strictEqual(a.energy, s.energy, JSON.stringify(s));
    if (s.energy < 50) assert.strictEqual(a.nextEnergyTime, 600000, JSON.stringify(s));
    else assert.strictEqual(a.nextEnergyTime, 0);
  }
  // Time spent at the cap is not banked: after a drop a whole point's time is due again.
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { energy: 30 } });
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.nextEnergyTime, 600000);
  await advance(c, 599999);
  assert.strictEqual((await account(c)).energy, 30);
  await advance(c, 1);
  assert.strictEqual((await account(c)).energy, 31);
  // Over many points the count stops at the cap.
  await advance(c, 100 * 600000);
  assert.deepStrictEqual([(await account(c)).energy, (await account(c)).nextEnergyTime], [50, 0]);
});

test('buying energy books the regenerated points first and pushes the counts with nextEnergyTime', async () => {
  const { c } = await enterDemo();
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { energy: 10, diamond: 120 } });
  await c.nextPush('onRemoteUserAccountChanged');
  await advance(c, 2 * 600000);
  const r = await c.request('main.energyHandler.rechargeEnergy3', {});
  assert.deepStrictEqual([r.energy, r.diamond], [32, 70]);
  const p = (await c.nextPush('onRemoteUserAccountChanged')).accountInfo;
  assert.deepStrictEqual([p.energy, p.diamond, p.firstBuyEnergy], [32, 70, 1]);
  assert.ok(p.nextEnergyTime > 0 && p.nextEnergyTime <= 600000);
  assert.strictEqual((await c.request('main.energyHandler.rechargeEnergy3', {})).diamond, 20);
  await c.nextPush('onRemoteUserAccountChanged');
  assert.strictEqual((await c.request('main.energyHandler.rechargeEnergy3', {})).errcode, 2002);
  await c.request('main.userAccountHandler._testSetAccount', { accountInfo: { energy: 200, diamond: 999 } });
  assert.strictEqual((await c.request('main.energyHandler.rechargeEnergy3', {})).errcode, 3001);
  await c.close();
});

test('exp raises the level by the level table and the change is pushed', async () => {
  const { c } = await enterDemo();  // level 3 with 1800 exp; level 3 ends at 2400, 4 at 3800, 5 at 5500
  const cases = [
    { exp: 500, level: 3, total: 2300 },
    { exp: 100, level: 4, total: 2400 },
    { exp: 3000, level: 5, total: 5400 },
    { exp: 2500, level: 7, total: 7900 },  // past the ends of 5 (5500) and 6 (7500): two levels at once
  ];
  for (const k of cases) {
    const r = await c.request('main.userAccountHandler._testGainExp', { exp: k.exp });
    assert.deepStrictEqual([r.accountInfo.level, r.accountInfo.exp], [k.level, k.total], JSON.stringify(k));
    const p = (await c.nextPush('onRemoteUserAccountChanged')).accountInfo;
    assert.strictEqual(p.exp, k.total);
    const levelBefore = cases.indexOf(k) === 0 ? 3 : cases[cases.indexOf(k) - 1].level;
    assert.strictEqual(p.level, k.level === levelBefore ? undefined : k.level, 'the level only when it changed');
    assert.ok('nextEnergyTime' in p);
  }
  assert.strictEqual((await c.request('main.userAccountHandler._testGainExp', { level: 9 })).accountInfo.level, 9);
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.level, 9);
  for (const bad of [{ exp: -5 }, { exp: 'x' }, { level: 0 }, { level: 2.5 }]) {
    assert.ok((await c.request('main.userAccountHandler._testGainExp', bad)).errcode, JSON.stringify(bad));
  }
  assert.strictEqual((await account(c)).level, 9);
  // The master's look at the account follows what the player was told.
  const told = await server.get('/_test/accounts?uid=' + demoUid);
  assert.strictEqual(told.accountInfo.level, 9);
  await c.close();
});

test('each badge push reaches the player and agrees with the next answer', async () => {
  const { c } = await enterDemo();
  const ask = (route) => c.request(route, {});
  assert.deepStrictEqual([(await ask('main.mailHandler.checkAward')).awardNum, (await ask('main.mailHandler.checkMail')).count], [0, 0]);
  assert.strictEqual((await ask('main.friendHandler.checkHaveUnhandleRequest')).res, false);
  assert.strictEqual((await ask('main.guideHandler.hasMenuNewEvent')).hasNewAch, false);
  assert.strictEqual((await ask('main.activeTaskHandler.checkAward')).hasAward, false);

  const cases = [
    { route: 'main.mailHandler._testSendMail', body: {}, push: 'newMail',
      after: [['main.mailHandler.checkMail', 'count', 1], ['main.mailHandler.checkAward', 'awardNum', 0]] },
    { route: 'main.mailHandler._testSendMail', body: { award: true }, push: 'newMail',
      after: [['main.mailHandler.checkMail', 'count', 1], ['main.mailHandler.checkAward', 'awardNum', 1]] },
    { route: 'main.mailHandler._testReadAll', body: {}, push: null,
      after: [['main.mailHandler.checkMail', 'count', 0], ['main.mailHandler.checkAward', 'awardNum', 0]] },
    { route: 'main.friendHandler._testRequestFriend', body: { fromUid: 42 }, push: 'requestFriend',
      after: [['main.friendHandler.checkHaveUnhandleRequest', 'res', true]] },
    { route: 'main.friendHandler._testClearFriendRequests', body: {}, push: null,
      after: [['main.friendHandler.checkHaveUnhandleRequest', 'res', false]] },
    { route: 'main.guideHandler._testUnlockAchievement', body: { achievementId: 7 }, push: 'onAchievementUnlocked',
      pushed: { achievementId: 7 }, after: [['main.guideHandler.hasMenuNewEvent', 'hasNewAch', true]] },
    { route: 'main.activeTaskHandler._testCompleteTask', body: { taskid: 3 }, push: 'complete_active_task',
      pushed: { taskid: 3 }, after: [['main.activeTaskHandler.checkAward', 'hasAward', true]] },
    { route: 'main.activeTaskHandler._testTakeAwards', body: { claimAll: true }, push: 'event_check_award',
      after: [['main.activeTaskHandler.checkAward', 'hasAward', false]] },
  ];
  for (const k of cases) {
    const r = await c.request(k.route, k.body);
    assert.strictEqual(r.errcode, undefined, k.route);
    if (k.push) {
      const body = await c.nextPush(k.push);
      if (k.pushed) assert.deepStrictEqual(body, k.pushed, k.route);
    }
    for (const [route, field, want] of k.after) {
      assert.strictEqual((await ask(route))[field], want, k.route + ' then ' + route);
    }
  }
  // A new mail push names the mail.
  await c.request('main.mailHandler._testSendMail', {});
  assert.ok(Number((await c.nextPush('newMail')).mailid) > 0);
  assert.ok((await c.request('main.guideHandler._testUnlockAchievement', {})).errcode);
  await c.close();
});

test('the pushes the hub hears reach the player by the test push route and the friend-duel route', async () => {
  const { c } = await enterDemo();
  const bodies = [
    ['storyAward', { cards: [2001], coin: 100 }],
    ['requestFright', { data: 0, friendInfo: { uid: 9, nickname: 'x' } }],
    ['requestFriend', { friendInfo: { uid: 9 } }],
    ['newMail', {}],
    ['complete_active_task', { taskid: 1 }],
    ['event_check_award', {}],
    ['onAchievementUnlocked', { achievementId: 12 }],
  ];
  for (const [route, body] of bodies) {
    await c.request('connector.entryHandler.push', { route, body, delayMs: 1 });
    assert.deepStrictEqual(await c.nextPush(route), body, route);
  }
  for (const data of [0, 1, 2, 3]) {
    await c.request('main.friendHandler._testRequestFight', { data, fromUid: 77 });
    const p = await c.nextPush('requestFright');
    assert.deepStrictEqual([p.data, p.friendInfo.uid], [data, 77]);
  }
  assert.ok((await c.request('main.friendHandler._testRequestFight', { data: 4 })).errcode);
  await c.close();
});

// Milliseconds from the instant t to the next hh:mm local time (of this process, as of the server).
function untilLocal(t, hour, minute) {
  const d = new Date(t);
  d.setHours(hour, minute, 0, 0);
  if (d.getTime() <= t) d.setDate(d.getDate() + 1);
  return d.getTime() - t;
}

test('the free energy is offered in its hours until taken, with the server time in ISO 8601 UTC', async () => {
  const { c } = await enterDemo();
  const check = async () => (await c.request('main.activeTaskHandler.checkAward', {})).hasFreeEnergy;
  const first = await check();
  assert.match(first.serverTime, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z$/);
  const at = async (hour, minute) => {
    const now = Date.parse((await check()).serverTime);
    await advance(c, untilLocal(now, hour, minute));
    const f = await check();
    const local = new Date(Date.parse(f.serverTime));
    assert.deepStrictEqual([local.getHours(), local.getMinutes()], [hour, minute]);
    return f;
  };
  const cases = [
    { hour: 11, minute: 59, noon: false, night: false },
    { hour: 12, minute: 30, noon: true, night: false },
    { hour: 14, minute: 0, noon: false, night: false },
    { hour: 18, minute: 0, noon: false, night: true },
    { hour: 20, minute: 5, noon: false, night: false },
  ];
  for (const k of cases) {
    const f = await at(k.hour, k.minute);
    assert.deepStrictEqual([f.hasNoonChance, f.hasNightChance, f.isNoonGetted, f.isNightGetted],
      [k.noon, k.night, false, false], JSON.stringify(k));
  }
  await at(12, 10);
  await c.request('main.activeTaskHandler._testTakeAwards', { noon: true });
  await c.nextPush('event_check_award');
  let f = await check();
  assert.deepStrictEqual([f.hasNoonChance, f.isNoonGetted], [false, true]);
  f = await at(18, 30);
  assert.deepStrictEqual([f.hasNightChance, f.isNoonGetted, f.isNightGetted], [true, true, false]);
  // The next day nothing is taken yet.
  f = await at(12, 1);
  assert.deepStrictEqual([f.hasNoonChance, f.isNoonGetted], [true, false]);
  await c.close();
});

test('a trigger starts a special event by the level, one open event and the cool-down rule', async () => {
  const { c } = await enterDemo();  // level 3
  const trigger = async () => (await c.request('main.specialEventHandler.trigerEvent', {})).started;
  const list = () => c.request('main.specialEventHandler.getEventList', {});
  assert.strictEqual(await trigger(), false);
  let l = await list();
  assert.deepStrictEqual([l.uncompleteNum, l.eventList, l.nextCoolDownTime], [0, [], -1]);
  await c.request('main.userAccountHandler._testGainExp', { level: 10 });
  assert.strictEqual(await trigger(), true);
  assert.strictEqual(await trigger(), false, 'one event open already');
  l = await list();
  assert.strictEqual(l.uncompleteNum, 1);
  const e = l.eventList[0];
  for (const k of ['event_order_id', 'event_id', 'uid', 'boss_level', 'boss_hp', 'boss_left_hp', 'drama_played', 'buffTxt']) {
    assert.ok(k in e, k);
  }
  assert.strictEqual(e.uid, demoUid);
  assert.strictEqual(e.drama_played, 0);
  // An event of the table with a drama, not the table's "no event" row.
  assert.strictEqual(String(e.event_id), '1');
  assert.ok(Date.parse(e.event_expired) > Date.parse(l.serverTime));
  assert.match(e.event_expired, /Z$/);
  assert.strictEqual(l.usersInfo[String(demoUid)].uid, demoUid);
  assert.ok(typeof l.cdcost === 'number');
  // The boss beaten: no new event within the hour after the last start, one after it.
  await c.request('main.specialEventHandler._testEvents', { clear: true });
  assert.strictEqual((await list()).uncompleteNum, 0);
  assert.strictEqual(await trigger(), false, 'within the cool-down');
  await advance(c, HOUR);
  assert.strictEqual(await trigger(), true, 'after the cool-down');
  const s = await c.request('main.specialEventHandler._testEvents', {});
  assert.strictEqual(s.triggers, 5);
  assert.strictEqual(s.events.filter((x) => x.boss_left_hp > 0).length, 1);
  // An event that has run out no longer counts as open.
  await advance(c, 25 * HOUR);
  assert.strictEqual((await list()).uncompleteNum, 0);
  assert.strictEqual(await trigger(), true);
  assert.strictEqual((await list()).uncompleteNum, 1);
  await c.close();
});

test('the code boxes: the player code is stable, a redeem code gives its award once', async () => {
  const { c, uid } = await enterDemo();
  const sbm = (await c.request('main.dhmHandler.getSBM', {})).sbm;
  assert.ok(typeof sbm === 'string' && sbm.length >= 6);
  assert.strictEqual((await c.request('main.dhmHandler.getSBM', {})).sbm, sbm);
  const other = await Client.connect(server.connector);
  await other.request('connector.entryHandler.enter', { uid: uid + 1000 });
  assert.notStrictEqual((await other.request('main.dhmHandler.getSBM', {})).sbm, sbm);
  await other.close();
  const before = (await account(c)).diamond;
  const cases = [
    { keyid: '', errcode: 400 },
    { keyid: '   ', errcode: 400 },
    { keyid: 'NO-SUCH-CODE', errcode: 4004 },
    { keyid: ' zentrove100 \n', errcode: undefined },
    { keyid: 'ZENTROVE100', errcode: 4005 },
  ];
  for (const k of cases) {
    const r = await c.request('main.dhmHandler.useDHM', { keyid: k.keyid });
    assert.strictEqual(r.errcode, k.errcode, JSON.stringify(k));
    if (k.errcode) assert.ok(r.errmsg, JSON.stringify(k));
    else assert.match(r.msg, /100/);
  }
  assert.strictEqual((await c.nextPush('onRemoteUserAccountChanged')).accountInfo.diamond, before + 100);
  assert.strictEqual((await account(c)).diamond, before + 100);
  assert.ok((await c.request('main.dhmHandler.useDHM', {})).errcode);
  await c.close();
});

test('first charge, binding, shop tip, board and dig answers come from the player state', async () => {
  const { c } = await enterDemo();
  assert.deepStrictEqual(await c.request('main.shopHandler.isFirstCharge', {}),
    { code: 200, isFirstCharge: true, isGetFirstChargeAward: false });
  await c.request('main.shopHandler._testSetFirstCharge', { charged: true, awardTaken: true });
  assert.deepStrictEqual(await c.request('main.shopHandler.isFirstCharge', {}),
    { code: 200, isFirstCharge: false, isGetFirstChargeAward: true });
  const bind = await c.request('main.bindHandler.getBindInfo', {});
  assert.deepStrictEqual([bind.weiboStatus, bind.qqStatus, bind.weiboNickname, bind.qqNickname], [10, 20, '', '']);
  await c.request('main.bindHandler._testSetBind', { qqStatus: 120, qqNickname: 'qq友' });
  const bound = await c.request('main.bindHandler.getBindInfo', {});
  assert.deepStrictEqual([bound.weiboStatus, bound.qqStatus, bound.qqNickname], [10, 120, 'qq友']);
  const tip = await c.request('main.shopHandler.getMainMenuTip', {});
  assert.deepStrictEqual([typeof tip.payback, typeof tip.discount], ['boolean', 'boolean']);
  const dig = await c.request('main.digHandler._testSetDig', { status: 1, remaintime: 60000, digid: '2_1' });
  assert.deepStrictEqual([dig.digInfo.digid, dig.digInfo.status], ['2_1', 1]);
  for (const k of ['viplevel', 'vipRatio', 'costPerTime', 'costPeriod']) assert.strictEqual(typeof dig.digInfo[k], 'number', k);
  await advance(c, 60000);
  assert.strictEqual((await c.request('main.digHandler.getDigInfo', {})).digInfo.remaintime, 0);
  await c.close();
});

test('a new role is a newcomer for seven days on the server clock', async () => {
  const { c } = await enterWithToken(server);
  assert.strictEqual((await c.request('main.userAccountHandler.isNewPlayer', {})).isNewPlayer.isNew, false, 'no role yet');
  assert.strictEqual((await c.request('main.roleInitHandler.complete', { nickname: '新人' + (process.pid % 100), gender: 0 })).status, 200);
  let n = (await c.request('main.userAccountHandler.isNewPlayer', {})).isNewPlayer;
  assert.strictEqual(n.isNew, true);
  assert.ok(n.leftTime > 7 * 24 * HOUR - 60000 && n.leftTime <= 7 * 24 * HOUR, String(n.leftTime));
  await advance(c, 7 * 24 * HOUR - 2 * HOUR);
  n = (await c.request('main.userAccountHandler.isNewPlayer', {})).isNewPlayer;
  assert.ok(n.isNew && n.leftTime <= 2 * HOUR && n.leftTime > HOUR, String(n.leftTime));
  await advance(c, 2 * HOUR);
  assert.deepStrictEqual((await c.request('main.userAccountHandler.isNewPlayer', {})).isNewPlayer, { isNew: false, leftTime: 0 });
  await c.close();
});

test('players past the tutorial: the test route switches new accounts, older ones stay as they were', async () => {
  assert.strictEqual((await server.get('/_test/players')).players, 'new');
  const early = await enterWithToken(server);
  await early.c.close();
  assert.strictEqual((await server.get('/_test/players?kind=veteran')).players, 'veteran');
  try {
    const v = await enterWithToken(server);
    assert.deepStrictEqual(await v.c.request('main.roleInitHandler.getInitState', {}), { status: 200, inited: true });
    const guides = (await v.c.request('main.guideHandler.getGuideInfo', {})).guides;
    for (const [name, step] of [['guide0', 1], ['first_in', 1], ['guide2', 5]]) {
      assert.ok(guideStep(guides, name) >= step, name);
    }
    const a = await account(v.c);
    assert.ok(a.nickname.length > 0 && a.nickname.length <= 6, a.nickname);
    assert.ok(a.level > 1);
    assert.strictEqual((await v.c.request('main.userAccountHandler.isNewPlayer', {})).isNewPlayer.isNew, false);
    assert.strictEqual((await v.c.request('main.roleInitHandler.complete', { nickname: '又来', gender: 0 })).status, 500);
    await v.c.close();
    // An account made before the switch is still new.
    const again = await enterWithToken(server, early.form);
    assert.strictEqual((await again.c.request('main.roleInitHandler.getInitState', {})).inited, false);
    assert.deepStrictEqual((await again.c.request('main.guideHandler.getGuideInfo', {})).guides, []);
    await again.c.close();
  } finally {
    await server.get('/_test/players?kind=new');
  }
  assert.strictEqual((await server.raw('GET', '/_test/players?kind=elder')).status, 400);
  assert.strictEqual((await server.get('/_test/players')).players, 'new');
});

test('--players veteran makes every channel account a veteran whose account the master can show', async () => {
  const s = await devserver.start(['--players', 'veteran']);
  try {
    const { c, uid } = await enterWithToken(s);
    const guides = (await c.request('main.guideHandler.getGuideInfo', {})).guides;
    assert.ok(guideStep(guides, 'guide0') >= 1 && guideStep(guides, 'first_in') >= 1 && guideStep(guides, 'guide2') >= 5);
    const a = await account(c);
    assert.ok(a.energy < 50 && a.nextEnergyTime > 0);
    // The connector tells the master of the account on its own time: ask until it has.
    let told = await s.get(`/_test/accounts?uid=${uid}`);
    for (let i = 0; i < 100 && told.uid === undefined; i += 1) {
      await new Promise((r) => setTimeout(r, 50));
      told = await s.get(`/_test/accounts?uid=${uid}`);
    }
    assert.strictEqual(String(told.uid), String(uid));
    assert.deepStrictEqual([told.accountInfo.level, told.accountInfo.coin, told.accountInfo.diamond, told.accountInfo.energy],
      [a.level, a.coin, a.diamond, a.energy]);
    await c.close();
  } finally {
    await s.stop();
  }
  await assert.rejects(devserver.start(['--players', 'elder']), /refused its arguments/);
});
