'use strict';
// The tutorial's hero choice and the knight task on the simulated server: the offered heroes, a choice taken
// once into the player's cards, the knight task's publishing, and its completion by the first win of story
// level 1-1 after it was published, pushed with the next tutorial step after that win.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const tables = require('../game/tables');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

const guide = (c, name, body) => c.request('main.guideHandler.' + name, body || {});
const daily = (c, name, body) => c.request('main.dailyHandler.' + name, body || {});
const battle = (c, name, body) => c.request('battle.battleHandler.' + name, body || {});
const ownedIds = async (c) => (await c.request('main.cardHandler.getAllCards', {})).allcards.map((x) => x.cardid);
const count = (list, id) => list.filter((x) => x === id).length;

// Plays level 1-1 at difficulty 1 by its tutorial script (all soldiers on cards 3, 2, 1 in turn), which wins;
// gives the routes of the pushes that came with the duel, in arrival order, and the end.
async function winLevel11(c) {
  const ch = await c.request('main.storyHandler.challenge', { chapterId: 1, levelId: 1, hardType: 1 });
  assert.strictEqual(ch.code, 200, JSON.stringify(ch));
  const from = c.arrivals.length;
  const { duel } = await battle(c, 'getDuel');
  assert.strictEqual((await battle(c, 'readyDuel')).code, 200);
  let left = duel.player1.remainSoldierNum;
  for (;;) {
    const b = await c.nextPush('battle.onBattleCommand');
    if (b.subroute === 'onRoundStart') {
      const choice = { cardIndex: 3 - (b.round.roundNum - 1), soldierNum: left, abuse: false, inspire: false };
      const r = await battle(c, 'chooseCardFight', choice);
      assert.strictEqual(r.code, 200, JSON.stringify(r));
      left = 0;
    }
    if (b.subroute === 'onDuelEnd') {
      assert.strictEqual(b.duelEnd.win, true, 'the tutorial script wins 1-1');
      return c.arrivals.slice(from);
    }
  }
}

test('three or more heroes of the card table are offered, each with a Chinese description', async () => {
  const p = await server.enterPlayer('hero-list');
  const r = await guide(p.c, 'getHeroList');
  assert.strictEqual(r.code, 200);
  assert.ok(Array.isArray(r.heroList) && r.heroList.length >= 3, JSON.stringify(r));
  const known = new Set((tables.get('cardbase') || []).map((row) => Number(row.cardid)));
  for (const o of r.heroList) {
    assert.ok(known.has(o.cardid), 'card ' + o.cardid + ' is in the card table');
    assert.match(o.desc, /[\u4e00-\u9fff]/);
  }
  assert.strictEqual(new Set(r.heroList.map((o) => o.cardid)).size, r.heroList.length, 'no hero offered twice');
  await p.c.close();
});

test('the chosen hero joins the player\'s cards once; an id not offered and a second choice are refused', async () => {
  const p = await server.enterPlayer('hero-choose');
  const offered = (await guide(p.c, 'getHeroList')).heroList.map((o) => o.cardid);
  const before = await ownedIds(p.c);
  for (const bad of [{ cardid: 30051 }, { cardid: 'x' }, {}]) {
    const r = await guide(p.c, 'chooseHero', bad);
    assert.ok(typeof r.err_msg === 'string' && r.err_msg !== '', JSON.stringify(bad) + ' ' + JSON.stringify(r));
  }
  assert.deepStrictEqual(await ownedIds(p.c), before, 'a refused choice gives nothing');
  const pick = offered[2];
  const r = await guide(p.c, 'chooseHero', { cardid: pick });
  assert.strictEqual(r.code, 200, JSON.stringify(r));
  assert.strictEqual(r.err_msg, undefined);
  assert.strictEqual(r.card.cardid, pick);
  const after = await ownedIds(p.c);
  assert.strictEqual(after.length, before.length + 1);
  assert.strictEqual(count(after, pick), count(before, pick) + 1);
  for (const again of [pick, offered[0]]) {
    const second = await guide(p.c, 'chooseHero', { cardid: again });
    assert.ok(second.err_msg, JSON.stringify(second));
  }
  assert.deepStrictEqual(await ownedIds(p.c), after, 'a second choice gives nothing');
  const look = (await server.raw('GET', '/_test/hero?uid=' + p.uid)).body;
  assert.strictEqual(look.chosenHero, pick, 'the test route names the choice');
  assert.strictEqual(look.ownsChosen, true);
  await p.c.close();
});

// Reports a tutorial step; gives the pushes "complete_daily_task" that came with it.
async function step(c, guideName) {
  const from = c.arrivals.length;
  const r = await guide(c, 'overGuide', { guide: guideName });
  assert.strictEqual(r.code, 200, JSON.stringify(r));
  // A push sent after the reply: a later round trip and a moment more have passed it.
  await guide(c, 'getGuideInfo');
  await new Promise((res) => setTimeout(res, 100));
  return c.arrivals.slice(from).filter((x) => x.route === 'complete_daily_task').map((x) => x.body);
}
const completions = (arrivals) => arrivals.filter((x) => x.route === 'complete_daily_task');

test('the knight task is published once and completed by the first win of level 1-1 after it', async () => {
  const p = await server.enterPlayer('knight');
  assert.deepStrictEqual(await step(p.c, 'guide2'), [], 'nothing is done before the publishing');
  const r = await daily(p.c, 'publishQISHITask');
  assert.strictEqual(r.code, 200, JSON.stringify(r));
  const t = r.task;
  assert.strictEqual(t.taskid, 21);
  assert.strictEqual(t.progress, 0);
  assert.ok(Number.isInteger(t.orderid), JSON.stringify(t));
  assert.match(t.now, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z$/);
  assert.ok(Date.parse(t.deadline) > Date.parse(t.now));
  assert.deepStrictEqual((await daily(p.c, 'publishQISHITask')).task, t, 'publishing again gives the same task');
  assert.deepStrictEqual(await step(p.c, 'guide2'), [], 'published, not done');

  const won = await winLevel11(p.c);
  assert.deepStrictEqual(completions(won), [], 'the battle is not interrupted');
  assert.deepStrictEqual(await step(p.c, 'battle1-1-1'), [], 'nor the battle\'s card draw');
  assert.deepStrictEqual(await step(p.c, 'guide_card'),
    [{ taskid: 21, orderid: t.orderid, coin: 0, diamond: 0, vxticket: 0 }], 'told with the next step');
  assert.deepStrictEqual(await step(p.c, 'guide3'), [], 'told once');

  const again = await winLevel11(p.c);
  assert.deepStrictEqual(completions(again), []);
  assert.deepStrictEqual(await step(p.c, 'guide5'), [], 'completed once');
  await p.c.close();
});

test('a win of level 1-1 before the knight task is published completes nothing', async () => {
  const p = await server.enterPlayer('knight-late');
  await winLevel11(p.c);
  assert.deepStrictEqual(await step(p.c, 'guide_card'), []);
  await daily(p.c, 'publishQISHITask');
  // Level 1-1 is passed already, but winning it again after the publishing is the first win that counts.
  await winLevel11(p.c);
  assert.strictEqual((await step(p.c, 'guide3')).length, 1);
  await p.c.close();
});
