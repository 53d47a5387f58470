'use strict';
// The ladder board: the leading rows by score with the real players among the simulated ones, ranks counted
// from the scores, and the player's own standing following a score change.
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
const L = 'main.ladderHandler.';

test('the leading rows come in rank order, as many as asked', async () => {
  const c = await enter(++demoUid);
  const three = await c.request(L + 'getTopPlayers', { num: 3 });
  assert.ok(Array.isArray(three));
  assert.deepStrictEqual(three.map((r) => r.rank), [1, 2, 3]);
  assert.ok(three[0].score >= three[1].score && three[1].score >= three[2].score);
  for (const key of ['uid', 'rank', 'score', 'level', 'nickname', 'headpic', 'viplevel']) assert.ok(key in three[0], key);
  const all = await c.request(L + 'getTopPlayers', {});
  assert.ok(all.length > 150, 'every row without a count');
  c.close();
});

test('a real player ranks by score and moves with it', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  assert.strictEqual((await c.request(L + 'getMyScore', {})).score, 1000, 'a new standing');
  // 134 simulated players stand above 1001 (3000 down by 15 to 1005); the other real players hold 1000 or less.
  await c.request(L + '_testSetScore', { score: 1001 });
  assert.strictEqual((await c.request(L + 'getMyScore', {})).rank, 135);
  await c.request(L + '_testSetScore', { score: 5000 });
  const after = await c.request(L + 'getMyScore', {});
  assert.strictEqual(after.rank, 1);
  const top = await c.request(L + 'getTopPlayers', { num: 1 });
  assert.strictEqual(String(top[0].uid), String(uid));
  assert.strictEqual(top[0].score, 5000);
  await c.request(L + '_testSetScore', { score: 0 });
  c.close();
});
