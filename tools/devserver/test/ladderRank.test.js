'use strict';
// The ladder rank list's and rewards' routes: the rows around the player and what a season pays.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8800;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}
const L = 'main.ladderHandler.';

test('the neighbours are the board rows around the player, the player among them', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  // 3000 down by 15: a score of 2001 stands below 67 simulated players, in the middle of the board.
  await c.request(L + '_testSetScore', { score: 2001 });
  const rank = (await c.request(L + 'getMyScore', {})).rank;
  const rows = await c.request(L + 'getMyNeighbours', {});
  assert.ok(Array.isArray(rows));
  assert.strictEqual(rows.length, 11, 'five above, the player, five below');
  const at = rows.findIndex((r) => String(r.uid) === String(uid));
  assert.strictEqual(at, 5);
  assert.strictEqual(rows[at].rank, rank);
  assert.deepStrictEqual(rows.map((r) => r.rank), Array.from({ length: 11 }, (_, i) => rank - 5 + i));
  for (const key of ['uid', 'rank', 'score', 'level', 'nickname', 'headpic', 'viplevel']) assert.ok(key in rows[0], key);
  c.close();
});

test('at the top of the board the neighbours start at rank 1', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await c.request(L + '_testSetScore', { score: 9000 });
  const rows = await c.request(L + 'getMyNeighbours', {});
  assert.strictEqual(rows[0].rank, 1);
  assert.strictEqual(String(rows[0].uid), String(uid));
  assert.strictEqual(rows.length, 6, 'the player and five below');
  await c.request(L + '_testSetScore', { score: 0 });
  c.close();
});

test('the season rewards are rows by rank, a card on rank 1, each with an amount or a card', async () => {
  const c = await enter(++demoUid);
  const rows = await c.request(L + 'getSeasonRewards', {});
  assert.ok(Array.isArray(rows));
  const ranks = rows.map((r) => r.rank).sort((a, b) => a - b);
  assert.deepStrictEqual(ranks, [1, 2, 10, 50, 100, 500]);
  const first = rows.find((r) => r.rank === 1);
  assert.strictEqual(first.cardid, 2061);
  for (const r of rows) assert.ok(r.cardid || r.diamond || r.coin, `rank ${r.rank} pays something`);
  // A reply is a copy: changing it changes nothing on the server.
  rows[0].rank = 999;
  assert.deepStrictEqual((await c.request(L + 'getSeasonRewards', {})).map((r) => r.rank).sort((a, b) => a - b), ranks);
  c.close();
});
