'use strict';
// The start chain as the simulated server plays it: version check, token
// exchange, gate, connector entry with tokens, role creation, the answers of
// game initialisation, and the injected faults with their counters.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let accountSeq = 0;
const login = (extra = {}) => Object.assign({ channelID: 'guanfang', channelUserID: 'acc-' + (++accountSeq) + '-' + process.pid,
  token: 'sdk-token', userID: 'u1', username: 'tester', productCode: 'p1', version: '2.2.0' }, extra);

// Exchanges the login for a token and enters the connector with it.
async function enterAs(form) {
  const t = await server.post('/auth/getTokenByLengJing', form);
  const c = await Client.connect(server.connector);
  const reply = await c.request('connector.entryHandler.enter', { token: t.token, version: '2.2.0', channel: 'guanfang' });
  return { c, t, reply };
}

const cmpVersions = (a, b) => {
  const x = a.split('.').map(Number);
  const y = b.split('.').map(Number);
  for (let i = 0; i < Math.max(x.length, y.length); i += 1) {
    if ((x[i] || 0) !== (y[i] || 0)) return (x[i] || 0) < (y[i] || 0) ? -1 : 1;
  }
  return 0;
};

test('the version check asks nothing by default and each prompt mode asks what it names', async (t) => {
  await server.get('/_test/faults?clear=1');
  const form = { platform: 'Android', channel: 'guanfang', version: '2.2.0', userLevel: '0' };
  const plain = await server.post('/mobile/version/check', form);
  for (const key of ['RESOUNRCE_SERVER', 'ERROR_LOG_SERVER', 'MD5_REMOTE', 'PHP_SERVER_BASE']) {
    assert.ok(typeof plain.data[key] === 'string' && plain.data[key] !== '', key);
  }
  assert.match(plain.data.ERROR_LOG_SERVER, new RegExp(':' + server.http + '/clientError$'));
  assert.ok(cmpVersions('2.2.0', plain.data.version['min-version']) >= 0);
  assert.ok(cmpVersions('2.2.0', plain.data.version['suggest-update']) >= 0);
  assert.strictEqual(plain.data.directUser, undefined);

  const cases = [
    { mode: 'suggest', below: 'suggest-update', notBelow: 'min-version', direct: undefined },
    { mode: 'force', below: 'min-version', direct: undefined },
    { mode: 'direct', direct: false },
    { mode: 'direct-force', direct: true },
  ];
  for (const c of cases) {
    await t.test(c.mode, async () => {
      assert.strictEqual((await server.get('/_test/faults?version=' + c.mode)).faults.version, c.mode);
      const r = await server.post('/mobile/version/check', form);
      assert.strictEqual(r.errcode, undefined);
      if (c.below) assert.strictEqual(cmpVersions('2.2.0', r.data.version[c.below]), -1, c.below);
      if (c.notBelow) assert.ok(cmpVersions('2.2.0', r.data.version[c.notBelow]) >= 0, c.notBelow);
      if (c.direct === undefined) {
        assert.strictEqual(r.data.directUser, undefined);
      } else {
        assert.strictEqual(r.data.directUser.direct, true);
        assert.strictEqual(r.data.directUser.force, c.direct);
        assert.ok(r.data.directUser['update-text'] && r.data.directUser['download-url']);
      }
    });
  }
  await server.get('/_test/faults?version=error');
  const failed = await server.post('/mobile/version/check', form);
  assert.ok(failed.errcode && failed.errmsg);
  assert.strictEqual(failed.data, undefined);
  const counters = (await server.get('/_test/faults?version=none')).counters;
  assert.ok(counters.versionErrors >= 1);
  assert.ok(counters.versionPrompts >= 4);
});

test('a hostile version check names a file resource server; a hostile list names escapes and lies', async () => {
  await server.get('/_test/faults?clear=1');
  const form = { platform: 'Android', channel: 'guanfang', version: '2.2.0', userLevel: '0' };
  const plainId = (await server.post('/mobile/version/check', form)).data.MD5_REMOTE;

  await server.get('/_test/faults?version=hostile');
  const hostileServer = await server.post('/mobile/version/check', form);
  assert.strictEqual(hostileServer.data.RESOUNRCE_SERVER, 'file:///dev/zero?');
  assert.strictEqual(hostileServer.data.version['min-version'], '2.2.0');

  await server.get('/_test/faults?version=none&resources=hostile');
  await server.get('/_test/resources/reset');
  const id = (await server.post('/mobile/version/check', form)).data.MD5_REMOTE;
  assert.notStrictEqual(id, plainId);
  const list = (await server.get('/asset/md5_new.json.' + id + '.txt'));
  for (const name of ['../../escaped.txt', '/tmp/zentrove-absolute.txt', 'media/hostile/mismatch.txt']) {
    assert.ok(list[name] && /^[0-9a-f]{32}$/.test(list[name].md5), name);
  }
  assert.strictEqual(list['media/hostile/oversized.bin'].size, 16);
  const big = await server.raw('GET', '/asset/media/hostile/oversized.bin.' + list['media/hostile/oversized.bin'].md5);
  assert.strictEqual(big.status, 200);
  assert.strictEqual(big.text.length, 4 << 20);
  const lie = await server.raw('GET', '/asset/media/hostile/mismatch.txt.' + list['media/hostile/mismatch.txt'].md5);
  assert.strictEqual(lie.text, 'something else');
  const stats = await server.get('/_test/resources');
  assert.deepStrictEqual(stats.hostileRequests, { escape: 0, oversized: 1, mismatch: 1 });
  assert.strictEqual(stats.listRequests, 1);

  await server.get('/_test/faults?clear=1');
  assert.strictEqual((await server.post('/mobile/version/check', form)).data.MD5_REMOTE, plainId);
});

test('the token exchange keeps one uid per account, issues fresh tokens and refuses missing fields', async () => {
  const form = login();
  const a = await server.post('/auth/getTokenByLengJing', form);
  const b = await server.post('/auth/getTokenByLengJing', form);
  const other = await server.post('/auth/getTokenByLengJing', login());
  assert.strictEqual(a.uid, b.uid);
  assert.notStrictEqual(a.token, b.token);
  assert.notStrictEqual(other.uid, a.uid);
  for (const field of ['channelID', 'channelUserID', 'token', 'userID', 'username', 'productCode', 'version']) {
    const partial = Object.assign({}, form);
    delete partial[field];
    const r = await server.post('/auth/getTokenByLengJing', partial);
    assert.ok(r.errcode, field);
    assert.ok(typeof r.errmsg === 'string' && r.errmsg.includes(field), field);
    assert.strictEqual(r.token, undefined);
  }
  // The older token of the account still enters, until the test route expires the account's tokens.
  for (const token of [a.token, b.token]) {
    const c = await Client.connect(server.connector);
    const r = await c.request('connector.entryHandler.enter', { token, version: '2.2.0', channel: 'guanfang' });
    assert.deepStrictEqual([r.code, r.uid], [200, a.uid]);
    await c.close();
  }
  assert.strictEqual((await server.get('/_test/tokens/expire?account=' + a.uid)).expired, 2);
  const c = await Client.connect(server.connector);
  const refused = await c.request('connector.entryHandler.enter', { token: a.token, version: '2.2.0', channel: 'guanfang' });
  assert.deepStrictEqual(refused, { errcode: 401, errmsg: 'invalid token' });
  const unknown = await c.request('connector.entryHandler.enter', { token: 'no-such-token' });
  assert.deepStrictEqual(unknown, { errcode: 401, errmsg: 'invalid token' });
  // The other account's token is untouched; the demo entry by uid still works.
  const ok = await c.request('connector.entryHandler.enter', { token: other.token });
  assert.strictEqual(ok.uid, other.uid);
  await c.close();
  const demo = await Client.connect(server.connector);
  assert.deepStrictEqual((await demo.request('connector.entryHandler.enter', { uid: 7 })).uid, 7);
  await demo.close();
});

test('tokens older than the lifetime are refused', async () => {
  const short = await devserver.start(['--token-ttl', '1']);
  try {
    const t = await short.post('/auth/getTokenByLengJing', login());
    await new Promise((r) => setTimeout(r, 1300));
    const c = await Client.connect(short.connector);
    assert.deepStrictEqual(await c.request('connector.entryHandler.enter', { token: t.token }),
      { errcode: 401, errmsg: 'invalid token' });
    await c.close();
  } finally {
    await short.stop();
  }
});

test('a new account creates its role once; a second login goes straight on', async () => {
  const form = login();
  const first = await enterAs(form);
  const c = first.c;
  assert.strictEqual(first.reply.code, 200);
  assert.deepStrictEqual(await c.request('main.roleInitHandler.getInitState', {}), { status: 200, inited: false });
  const names = new Set();
  for (const gender of [0, 1, 0, 1]) {
    const r = await c.request('main.userAccountHandler.getRandomName', { gender });
    assert.ok(typeof r.name === 'string' && r.name.length > 0 && r.name.length <= 6, r.name);
    names.add(r.name);
  }
  assert.ok(names.size >= 2);
  const name = (await c.request('main.userAccountHandler.getRandomName', { gender: 1 })).name;
  // Another account takes a name first.
  const rival = await enterAs(login());
  const rivalName = '晨曦' + (accountSeq % 1000);
  assert.deepStrictEqual(await rival.c.request('main.roleInitHandler.complete',
    { nickname: rivalName, gender: 0, signature: '', code: '' }), { status: 200 });
  await rival.c.close();
  const refusals = [
    { nickname: '', why: /空/ },
    { nickname: '七个字的名字呀', why: /6/ },
    { nickname: rivalName, why: /有人/ },
  ];
  for (const r of refusals) {
    const reply = await c.request('main.roleInitHandler.complete', { nickname: r.nickname, gender: 1, signature: 's', code: '' });
    assert.strictEqual(reply.status, 500, r.nickname);
    assert.match(reply.err_msg, r.why);
  }
  assert.strictEqual((await c.request('main.roleInitHandler.getInitState', {})).inited, false);
  // Six characters is the longest name taken.
  const six = name.length === 6 ? name : (name + '六个字名字字').slice(0, 6);
  assert.deepStrictEqual(await c.request('main.roleInitHandler.complete',
    { nickname: six, gender: 1, signature: '你好', code: '' }), { status: 200 });
  const account = await c.request('main.userAccountHandler.getMyAccountAndEx', {});
  assert.strictEqual(account.accountInfo.nickname, six);
  assert.strictEqual(account.accountInfo.level, 1);
  assert.strictEqual(account.accountInfo.uid, Number(first.t.uid));
  await c.close();

  const again = await enterAs(form);
  assert.strictEqual(again.reply.uid, first.reply.uid);
  assert.deepStrictEqual(await again.c.request('main.roleInitHandler.getInitState', {}), { status: 200, inited: true });
  assert.strictEqual((await again.c.request('main.roleInitHandler.complete', { nickname: '再来', gender: 0 })).status, 500);
  await again.c.close();
});

test('the answers of game initialisation come from the new player state', async () => {
  const { c } = await enterAs(login());
  const guides = await c.request('main.guideHandler.getGuideInfo', {});
  assert.ok(!guides.guides.some((g) => g.guideName === 'guide0'));
  const tasks = await c.request('main.dailyHandler.getTasks', {});
  assert.strictEqual(tasks.newTasks.length, 1);
  assert.ok(tasks.newTasks[0].taskid && tasks.newTasks[0].orderid && /Z$/.test(tasks.newTasks[0].deadline));
  assert.deepStrictEqual((await c.request('main.dailyHandler.getTasks', {})).newTasks, []);
  const award = await c.request('main.storyHandler.getDailyAward', {});
  assert.strictEqual(award.granted, true);
  assert.strictEqual((await c.request('main.storyHandler.getDailyAward', {})).granted, false);
  assert.strictEqual((await c.request('main.activeTaskHandler.initTasks', {})).errcode, undefined);
  const tip = await c.request('main.shopHandler.getMainMenuTip', {});
  assert.strictEqual(typeof tip.payback, 'boolean');
  const board = await c.request('main.guideHandler.hasBoardNewEvent', {});
  for (const k of ['hasNewMission', 'hasNewActivity', 'hasNewSysAnnounce']) assert.strictEqual(typeof board[k], 'boolean');
  assert.deepStrictEqual(await c.request('main.deviceHandler.mapGetui', { clientId: 'cid-1' }), { code: 200 });
  assert.ok((await c.request('main.deviceHandler.mapGetui', {})).errcode);
  const reports = await c.request('main.deviceHandler._testReports', {});
  assert.deepStrictEqual([reports.getuiClientId, reports.getuiMaps], ['cid-1', 1]);
  await c.close();
});

test('faults: gate, account, drops and kicks, each counted', async (t) => {
  const counters = async () => (await server.get('/_test/counters')).counters;
  await server.get('/_test/faults?clear=1');

  await t.test('gate error once', async () => {
    const before = await counters();
    await server.get('/_test/faults?gate=1');
    const bad = await server.post('/gate/queryEntry', { uid: '1' });
    assert.ok(bad.errcode && bad.errmsg);
    const good = await server.post('/gate/queryEntry', { uid: '1' });
    assert.deepStrictEqual([good.host, good.port], ['127.0.0.1', server.connector]);
    const after = await counters();
    assert.strictEqual(after.gateErrors - before.gateErrors, 1);
    assert.strictEqual(after.gateQueries - before.gateQueries, 2);
  });

  await t.test('a file the server lacks is answered 404 and counted', async () => {
    const before = await counters();
    assert.strictEqual((await server.raw('GET', '/asset/media/no-such-file.png')).status, 404);
    assert.strictEqual((await server.raw('GET', '/no/such/route')).status, 404);
    assert.strictEqual((await server.raw('GET', '/asset/md5_new.json.' + (await server.get('/_test/resources')).id + '.txt')).status, 200);
    assert.strictEqual((await counters()).notFound - before.notFound, 2);
  });

  await t.test('account reply fails once', async () => {
    const { c } = await enterAs(login());
    await server.get('/_test/faults?account=1');
    const bad = await c.request('main.userAccountHandler.getMyAccountAndEx', {});
    assert.deepStrictEqual([bad.errcode, typeof bad.errmsg], [500, 'string']);
    assert.ok((await c.request('main.userAccountHandler.getMyAccountAndEx', {})).accountInfo);
    assert.strictEqual((await counters()).accountFailures, 1);
    await c.close();
  });

  await t.test('one drop: the entry is answered, then the connection goes; the next entry holds', async () => {
    const form = login();
    await server.get('/_test/faults?drop=1');
    const first = await enterAs(form);
    assert.strictEqual(first.reply.code, 200);
    await first.c.closed;
    assert.strictEqual(first.c.kicked, false);
    const second = await enterAs(form);
    assert.strictEqual(second.reply.code, 200);
    assert.ok(await second.c.request('main.roleInitHandler.getInitState', {}));
    await second.c.close();
  });

  await t.test('two drops: after the first, the gate names a connector that cannot be reached', async () => {
    const before = await counters();
    await server.get('/_test/faults?drop=2');
    const form = login();
    const first = await enterAs(form);
    assert.strictEqual(first.reply.code, 200);
    await first.c.closed;
    const gate = await server.post('/gate/queryEntry', { uid: first.reply.uid });
    assert.notStrictEqual(gate.port, server.connector);
    await assert.rejects(Client.connect(gate.port), /ECONNREFUSED/);
    const next = await server.post('/gate/queryEntry', { uid: first.reply.uid });
    assert.strictEqual(next.port, server.connector);
    const third = await enterAs(form);
    assert.strictEqual(third.reply.code, 200);
    await third.c.close();
    const after = await counters();
    assert.deepStrictEqual([after.drops - before.drops, after.refusedByDrop - before.refusedByDrop], [2, 1]);
  });

  await t.test('kick after the next entry', async () => {
    await server.get('/_test/faults?kick=1');
    const { c, reply } = await enterAs(login());
    assert.strictEqual(reply.code, 200);
    await c.closed;
    assert.strictEqual(c.kicked, true);
  });

  await t.test('now: a drop and a kick of the connections bound at the moment', async () => {
    for (const [fault, kicked] of [['drop', false], ['kick', true]]) {
      const { c } = await enterAs(login());
      const idle = await Client.connect(server.connector);  // never entered: not bound, not touched
      await server.get('/_test/faults?' + fault + '=1&now=1');
      await c.closed;
      assert.strictEqual(c.kicked, kicked, fault);
      assert.ok(await idle.request('connector.entryHandler.echo', { still: 'here' }), fault);
      await idle.close();
    }
  });

  await t.test('a bad fault is refused and changes nothing', async () => {
    const before = (await server.get('/_test/faults')).faults;
    for (const q of ['gate=x', 'drop=3', 'version=sometimes', 'nosuch=1']) {
      const r = await server.raw('GET', '/_test/faults?' + q);
      assert.strictEqual(r.status, 400, q);
      assert.ok(r.body.error, q);
    }
    assert.deepStrictEqual((await server.get('/_test/faults')).faults, before);
  });
});

test('faults and the version prompt from the command line', async () => {
  const s = await devserver.start(['--faults', 'gate=1,account=2', '--version-prompt', 'force']);
  try {
    const snap = await s.get('/_test/faults');
    assert.deepStrictEqual([snap.faults.gate, snap.faults.account, snap.faults.version], [1, 2, 'force']);
    const v = await s.post('/mobile/version/check', { version: '2.2.0' });
    assert.strictEqual(cmpVersions('2.2.0', v.data.version['min-version']), -1);
    assert.ok((await s.post('/gate/queryEntry', { uid: '0' })).errcode);
  } finally {
    await s.stop();
  }
  await assert.rejects(devserver.start(['--faults', 'drop=9']), /refused its arguments/);
});

test('a new player starts before "guide0"; each step passed is kept and shown by /_test/guides', async () => {
  const { c, t } = await enterAs(login());
  const uid = t.uid;
  assert.deepStrictEqual((await c.request('main.guideHandler.getGuideInfo', {})).guides, []);
  assert.deepStrictEqual(await c.request('main.guideHandler.overGuide', { guide: 'guide0' }), { code: 200, guide: 'guide0', step: 1 });
  assert.deepStrictEqual((await c.request('main.guideHandler.getGuideInfo', {})).guides, [{ guideName: 'guide0', step: 1 }]);
  assert.strictEqual((await c.request('main.guideHandler.overGuide', { guide: '' })).errcode, 400);
  assert.strictEqual((await c.request('main.guideHandler.overGuide', {})).errcode, 400);
  // The report reaches the master after the answer.
  let seen = null;
  for (let i = 0; i < 50; i++) {
    seen = await server.get('/_test/guides?uid=' + uid);
    if (seen.guides && seen.guides.guide0 === 1) break;
    await new Promise((r) => setTimeout(r, 20));
  }
  assert.deepStrictEqual(seen, { uid: String(uid), guides: { guide0: 1 } });
  assert.deepStrictEqual(await server.get('/_test/guides?uid=999999'), { uid: null, guides: {} });
  await c.close();
});
