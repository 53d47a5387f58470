'use strict';
// The own profile's routes on the simulated server: the profile record, titles, head picture, the nickname for
// diamonds and the signature with its forbidden words masked.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let demoUid = 8600;
async function enter(uid) {
  const c = await Client.connect(server.connector);
  assert.strictEqual((await c.request('connector.entryHandler.enter', { uid })).code, 200);
  return c;
}
const U = 'main.userAccountHandler.';
const accountOf = async (c) => (await c.request(U + 'getMyAccountAndEx', {})).accountInfo;

test('the profile record is the own account with the ladder badge; another uid is refused', async () => {
  const uid = ++demoUid;
  const c = await enter(uid);
  await c.request('main.ladderHandler._testSetScore', { ladderBadge: 42 });
  const r = await c.request(U + 'getUserInfo', { uid });
  const rec = r.accountInfo[String(uid)];
  assert.ok(rec, 'keyed by the uid');
  assert.strictEqual(rec.nickname, '玩家' + uid);
  assert.strictEqual(rec.ladderBadge, 42);
  for (const key of ['level', 'exp', 'battlewin', 'battletotal', 'titleid', 'gender', 'headpic', 'signature',
    'favoritecard']) assert.ok(key in rec, key);
  assert.strictEqual((await c.request(U + 'getUserInfo', { uid: uid + 1 })).errcode, 404);
  c.close();
});

test('a title is set when held or plain, refused otherwise', async () => {
  const c = await enter(++demoUid);
  assert.deepStrictEqual((await c.request(U + 'getUserTitles', {})).titles, [1, 2]);
  await c.request(U + '_testSetTitles', { titles: [3] });
  for (const [id, ok] of [[3, true], [0, true], [2, false], ['x', false]]) {
    const r = await c.request(U + 'updateUserTitle', { titleid: id });
    if (ok) {
      assert.deepStrictEqual(r.setInfo, { titleid: id });
      assert.strictEqual((await accountOf(c)).titleid, id);
    } else {
      assert.strictEqual(r.errcode, 400, String(id));
      assert.ok(r.errmsg);
    }
  }
  c.close();
});

test('the head picture takes a card head file name only', async () => {
  const c = await enter(++demoUid);
  const ok = await c.request(U + 'updateUserHeadPic', { headpic: 'card_head_201_2.png' });
  assert.deepStrictEqual(ok.setInfo, { headpic: 'card_head_201_2.png' });
  assert.strictEqual((await accountOf(c)).headpic, 'card_head_201_2.png');
  for (const bad of ['../x.png', '', 42, 'card_head_201_2.jpg']) {
    assert.strictEqual((await c.request(U + 'updateUserHeadPic', { headpic: bad })).errcode, 400, String(bad));
  }
  assert.strictEqual((await accountOf(c)).headpic, 'card_head_201_2.png');
  c.close();
});

test('a rename costs 1000 diamonds, is pushed, and refuses bad, taken and unaffordable names', async () => {
  const a = await enter(++demoUid);
  const b = await enter(++demoUid);
  await a.request(U + '_testSetAccount', { accountInfo: { diamond: 1500 } });
  await b.request(U + '_testSetAccount', { accountInfo: { diamond: 999 } });
  await a.nextPush('onRemoteUserAccountChanged');  // the test route's own
  const pushed = a.nextPush('onRemoteUserAccountChanged');
  const r = await a.request(U + 'updateUserNickname', { nickname: ' 六个字的名 ' });
  assert.strictEqual(r.status, 1);
  const body = await pushed;
  assert.strictEqual(body.accountInfo.nickname, '六个字的名');
  assert.strictEqual(body.accountInfo.diamond, 500);
  assert.strictEqual((await accountOf(a)).diamond, 500);
  assert.strictEqual((await b.request(U + 'updateUserNickname', { nickname: '六个字的名' })).status, -1);
  assert.strictEqual((await b.request(U + 'updateUserNickname', { nickname: '七个字的名字啊' })).status, -2);
  assert.strictEqual((await b.request(U + 'updateUserNickname', { nickname: '   ' })).status, -2);
  const poor = await b.request(U + 'updateUserNickname', { nickname: '新名字' });
  assert.strictEqual(poor.errcode, 400);
  assert.strictEqual((await accountOf(b)).diamond, 999);
  a.close();
  b.close();
});

test('a signature is kept with forbidden words masked and refused beyond 30 units', async () => {
  const c = await enter(++demoUid);
  const r = await c.request(U + 'updateAccountEx', { signature: '你是笨蛋吗' });
  assert.strictEqual(r.signature, '你是**吗');
  assert.strictEqual((await accountOf(c)).signature, '你是**吗');
  const long = await c.request(U + 'updateAccountEx', { signature: 'x'.repeat(31) });
  assert.strictEqual(long.errcode, 400);
  assert.ok(long.errmsg);
  assert.strictEqual((await accountOf(c)).signature, '你是**吗', 'a refused one changes nothing');
  assert.strictEqual((await c.request(U + 'updateAccountEx', { signature: 'y'.repeat(30) })).signature, 'y'.repeat(30));
  c.close();
});

test('the friend ranking gives a place and the ladder score', async () => {
  const c = await enter(++demoUid);
  await c.request('main.ladderHandler._testSetScore', { score: 1234 });
  const r = await c.request('main.friendHandler.requestRankAndScore', { uid: demoUid });
  assert.strictEqual(r.rank, 1);
  assert.strictEqual(r.score, 1234);
  c.close();
});

test('a veteran\'s favourite card is a card of the table that the veteran owns', async () => {
  await server.get('/_test/players?kind=veteran');
  try {
    const { c, uid } = await server.enterPlayer('profile-veteran');
    const rec = (await c.request(U + 'getUserInfo', { uid })).accountInfo[String(uid)];
    assert.ok(Number(rec.favoritecard) > 0, JSON.stringify(rec));
    const owned = (await c.request('main.cardHandler.getAllCards', {})).allcards.map((card) => card.cardid);
    assert.ok(owned.includes(Number(rec.favoritecard)), `${rec.favoritecard} among ${owned}`);
    c.close();
  } finally {
    await server.get('/_test/players?kind=new');
  }
});
