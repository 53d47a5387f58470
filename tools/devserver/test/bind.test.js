'use strict';
// Binding a game account to an outside account: the first player to bring an outside account keeps it, the
// binding shows in the bind query, and a second player bringing the same one is told it is taken.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}

const B = 'main.bindHandler.';

test('an outside account binds to its first player only, for each service', async () => {
  const cases = [
    { route: 'bindWeibo', self: 100, other: 200, none: 10, status: 'weiboStatus', nick: 'weiboNickname', code: 'fan-of-weibo' },
    { route: 'bindQQ', self: 120, other: 220, none: 20, status: 'qqStatus', nick: 'qqNickname', code: 'qq-player' },
  ];
  const first = await enter(8101);
  const second = await enter(8102);
  for (const k of cases) {
    assert.deepStrictEqual(await first.request(B + k.route, { code: k.code }),
      { code: 200, state: k.self, nickname: k.code }, k.route);
    const info = await first.request(B + 'getBindInfo', {});
    assert.deepStrictEqual([info[k.status], info[k.nick]], [k.self, k.code], k.route);
    // Binding again from the same player keeps it.
    assert.strictEqual((await first.request(B + k.route, { code: k.code })).state, k.self, k.route);

    assert.strictEqual((await second.request(B + k.route, { code: k.code })).state, k.other, k.route);
    const theirs = await second.request(B + 'getBindInfo', {});
    assert.deepStrictEqual([theirs[k.status], theirs[k.nick]], [k.none, ''], k.route + ': the second stays unbound');
  }
  first.close();
  second.close();
});

test('a bind without a code is an error and changes nothing', async () => {
  const c = await enter(8103);
  for (const msg of [{}, { code: '' }, { code: 42 }, { code: '   ' }]) {
    for (const route of ['bindWeibo', 'bindQQ']) {
      const r = await c.request(B + route, msg);
      assert.ok(r.errcode, route + ' ' + JSON.stringify(msg));
    }
  }
  const info = await c.request(B + 'getBindInfo', {});
  assert.deepStrictEqual([info.weiboStatus, info.qqStatus], [10, 20]);
  c.close();
});
