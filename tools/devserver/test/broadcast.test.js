'use strict';
// The broadcast test route: a system message, a card announcement or a common message pushed to a player on
// request, its values checked, a raw body sent as it is.
const test = require('node:test');
const assert = require('node:assert');
const querystring = require('querystring');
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
const broadcast = (q) => server.raw('GET', '/_test/broadcast?' + querystring.stringify(q));

test('each kind reaches the player on its own push with the values typed', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const cases = [
    { q: { kind: 'system', msg: '服务器将在{0}后维护', dtime: 90000, timeout: 8000 },
      route: 'onRemoteSystemMessage', body: { msg: '服务器将在{0}后维护', dtime: 90000, timeout: 8000 } },
    { q: { msg: '只有文字' }, route: 'onRemoteSystemMessage', body: { msg: '只有文字' } },
    { q: { kind: 'card', playername: '星辰旅人', cardid: 2061, type: 1 }, route: 'onRemoteNonSystemMessage',
      body: { playername: '星辰旅人', cardid: 2061, type: 1 } },
    { q: { kind: 'card', playername: 'a', cardid: 2071 }, route: 'onRemoteNonSystemMessage',
      body: { playername: 'a', cardid: 2071, type: 0 } },
    { q: { kind: 'common', msg: '<b>活动</b>' }, route: 'remoteCommonMsg', body: { msg: '<b>活动</b>' } },
    { q: { kind: 'card', raw: '{"playername": "x", "cardid"' }, route: 'onRemoteNonSystemMessage',
      body: '{"playername": "x", "cardid"' },
  ];
  for (const k of cases) {
    const r = await broadcast(Object.assign({ uid }, k.q));
    assert.strictEqual(r.status, 200, JSON.stringify(r.body));
    assert.strictEqual(r.body.route, k.route);
    assert.deepStrictEqual(await c.nextPush(k.route), k.body, JSON.stringify(k.q));
  }
  c.close();
});

test('the last player who entered is the default; bad values are refused and push nothing', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  const r = await broadcast({ kind: 'common', msg: 'hi' });
  assert.strictEqual(r.status, 200);
  assert.strictEqual(r.body.uid, String(uid));
  assert.deepStrictEqual(await c.nextPush('remoteCommonMsg'), { msg: 'hi' });
  const refused = [
    { kind: 'weather', msg: 'x' },
    { kind: 'system' },
    { kind: 'system', msg: 'x', dtime: 'soon' },
    { kind: 'system', msg: 'x', timeout: '1.5' },
    { kind: 'common', msg: '' },
    { kind: 'card', cardid: 2061 },
    { kind: 'card', playername: 'a', cardid: 'abc' },
    { kind: 'card', playername: 'a', cardid: 2061, type: 'x' },
  ];
  for (const q of refused) {
    const bad = await broadcast(Object.assign({ uid }, q));
    assert.strictEqual(bad.status, 400, JSON.stringify(q));
    assert.ok(bad.body.error, JSON.stringify(q));
  }
  await assert.rejects(c.nextPush('onRemoteSystemMessage', 300));
  await assert.rejects(c.nextPush('onRemoteNonSystemMessage', 300));
  await assert.rejects(c.nextPush('remoteCommonMsg', 300));
  c.close();
});
