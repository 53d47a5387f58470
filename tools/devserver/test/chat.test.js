'use strict';
// The world chat's routes on the simulated server: the history, a line sent and pushed back to its sender and to
// the other listeners, the refused texts, and another player's line made by a test route.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8100;
async function listener() {
  const c = await Client.connect(server.connector);
  const uid = ++demoUid;
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  const h = await c.request('main.chatHandler.queryOldMsg', {});
  assert.ok(Array.isArray(h.msg), 'the history is a list');
  return { c, uid, history: h.msg };
}
const R = 'main.chatHandler.';
const PUSH = 'onRomoteChatMessage';

test('a line sent goes to its sender and to the other listener with the account\'s own name, and joins the history',
  async () => {
    const a = await listener();
    const b = await listener();
    const reply = await a.c.request(R + 'sendMsg', { headpic: 'x.png', nickname: 'forged', msgTxt: '大家好' });
    assert.strictEqual(reply.errcode, undefined);
    const want = { uid: a.uid, nickname: '玩家' + a.uid, msgTxt: '大家好', headpic: 'card_head_1021.png', viplevel: 0 };
    assert.deepStrictEqual(await a.c.nextPush(PUSH), want);
    assert.deepStrictEqual(await b.c.nextPush(PUSH), want);
    const h = (await b.c.request(R + 'queryOldMsg', {})).msg;
    assert.deepStrictEqual(h[h.length - 1], want);
    a.c.close();
    b.c.close();
  });

test('texts that are no text, blank or over 40 units are refused and pushed to nobody', async () => {
  const a = await listener();
  const cases = [{ msgTxt: '' }, { msgTxt: '   ' }, { msgTxt: 'a'.repeat(41) }, { msgTxt: 12 }, {},
    { msgTxt: '😀'.repeat(20) + 'a' }];
  for (const msg of cases) {
    const r = await a.c.request(R + 'sendMsg', msg);
    assert.strictEqual(r.errcode, 6001, JSON.stringify(msg));
    assert.strictEqual(typeof r.errmsg, 'string');
  }
  const ok = await a.c.request(R + 'sendMsg', { msgTxt: '字'.repeat(40) });
  assert.strictEqual(ok.errcode, undefined, '40 units are taken');
  assert.strictEqual((await a.c.nextPush(PUSH)).msgTxt, '字'.repeat(40));
  await assert.rejects(a.c.nextPush(PUSH, 300), 'only the accepted line was pushed');
  a.c.close();
});

test('the test route makes another player speak to every listener; the history keeps the newest 30', async () => {
  const a = await listener();
  const said = await server.raw('GET', '/_test/chat/say?text=' + encodeURIComponent('有人吗') + '&nickname=' +
    encodeURIComponent('远方来客'));
  assert.strictEqual(said.status, 200);
  const line = await a.c.nextPush(PUSH);
  assert.strictEqual(line.msgTxt, '有人吗');
  assert.strictEqual(line.nickname, '远方来客');
  assert.notStrictEqual(String(line.uid), String(a.uid));
  for (let i = 0; i < 35; i++) assert.strictEqual((await server.raw('GET', '/_test/chat/say?text=n' + i)).status, 200);
  const h = (await a.c.request(R + 'queryOldMsg', {})).msg;
  assert.strictEqual(h.length, 30);
  assert.strictEqual(h[0].msgTxt, 'n5');
  assert.strictEqual(h[29].msgTxt, 'n34');
  assert.strictEqual((await server.raw('GET', '/_test/chat/say')).status, 400, 'a line needs a text');
  a.c.close();
});
