'use strict';
// The VIP check the client makes at game initialisation and on each reconnection.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

test('a player is told he has no VIP level, with nothing to check again', async () => {
  const t = await server.post('/auth/getTokenByLengJing', { channelID: 'guanfang', channelUserID: 'vip-' + process.pid,
    token: 'sdk-token', userID: 'u1', username: 'tester', productCode: 'p1', version: '2.2.0' });
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { token: t.token, version: '2.2.0', channel: 'guanfang' })).code, 200);
  const reply = await c.request('main.vipHandler.isUserVip', {});
  assert.strictEqual(reply.status, -1);
  assert.strictEqual(reply.viplevel, 0);
  assert.strictEqual(reply.deltaNext, undefined);
  if (c.close) c.close();
});
