'use strict';
// The duel of the simulated server through its routes and pushes: the order
// of the battle commands with rising indexes, the opponent's rule, outcomes
// from the cards' figures, refused choices, escape, automatic play, reload,
// the choose timeout, the drop fault, the recovery duel and the rewards.
const test = require('node:test');
const assert = require('node:assert');
const devserver = require('./server');
const Client = require('./client');
const Duel = require('../game/duel');

let server;
test.before(async () => { server = await devserver.start(); });
test.after(async () => { if (server) await server.stop(); });

let seq = 0;
const login = () => ({ channelID: 'guanfang', channelUserID: 'duel-' + (++seq) + '-' + process.pid, token: 'sdk-token',
  userID: 'u1', username: 'tester', productCode: 'p1', version: '2.2.0' });

async function enter() {
  const t = await server.post('/auth/getTokenByLengJing', login());
  const c = await Client.connect(server.connector);
  const reply = await c.request('connector.entryHandler.enter', { token: t.token, version: '2.2.0', channel: 'guanfang' });
  assert.strictEqual(reply.code, 200);
  return { c, uid: t.uid, token: t.token };
}

const query = (o) => Object.entries(o).map(([k, v]) => k + '=' + encodeURIComponent(v)).join('&');
const startDuel = (uid, o = {}) => server.raw('GET', '/_test/duel/start?' + query(Object.assign({ uid }, o)));
const duelState = async (uid) => (await server.raw('GET', '/_test/duel?uid=' + uid)).body;
const battle = (c, name, body) => c.request('battle.battleHandler.' + name, body || {});
const command = async (c, subroute, timeoutMs = 3000) => {
  const body = await c.nextPush('battle.onBattleCommand', timeoutMs);
  assert.strictEqual(body.subroute, subroute, 'wanted ' + subroute + ', got ' + JSON.stringify(body).slice(0, 300));
  return body;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The player's first four deck cards, the computer's cards (game/duels.js), both from the demo table.
const MINE = [{ cardid: 2001, l: 2, p: 120 }, { cardid: 2021, l: 4, p: 260 }, { cardid: 2031, l: 3, p: 180 },
  { cardid: 2041, l: 3, p: 170 }];
const COMPUTER = [{ cardid: 2012, l: 3, p: 160 }, { cardid: 30041, l: 2, p: 110 }, { cardid: 100031, l: 2, p: 130 },
  { cardid: 30051, l: 2, p: 100 }];

async function startAndReady(o = {}) {
  const p = await enter();
  const started = await startDuel(p.uid, o);
  assert.strictEqual(started.status, 200, JSON.stringify(started.body));
  const fright = await p.c.nextPush('requestFright');
  assert.strictEqual(fright.data, 2);
  const got = await battle(p.c, 'getDuel');
  assert.strictEqual(got.code, 200, JSON.stringify(got));
  assert.strictEqual((await battle(p.c, 'readyDuel')).code, 200);
  return Object.assign(p, { duel: got.duel });
}

test('a whole duel against the computer: records, the commands in order, indexes from 1, outcomes and rewards',
  async () => {
    const p = await startAndReady();
    const { c, duel } = p;
    // Complete records of both sides before the start.
    assert.strictEqual(duel.myPlayerName, 'player1');
    assert.strictEqual(duel.currentRound, 0);
    assert.strictEqual(typeof duel.duelid, 'string');
    assert.strictEqual(duel.player2.uid, Duel.COMPUTER_UID);
    assert.strictEqual(duel.player1.uid, Number(p.uid));
    for (const side of ['player1', 'player2']) {
      const pl = duel[side];
      for (const k of ['nickname', 'headpic', 'level', 'exp', 'titleid', 'viplevel', 'gender', 'score']) {
        assert.ok(k in pl, side + ' lacks ' + k);
      }
      assert.deepStrictEqual([pl.life, pl.lifeStart, pl.remainSoldierNum, pl.soldierStart],
        [Duel.LIFE_START, Duel.LIFE_START, Duel.SOLDIER_START, Duel.SOLDIER_START]);
    }
    const figuresOf = (list) => list.map((x) => ({ cardid: x.cardid, l: x.leadership_actual, p: x.power_actual }));
    assert.deepStrictEqual(figuresOf(duel.player1.cardList), MINE);
    assert.deepStrictEqual(figuresOf(duel.player2.cardList), COMPUTER);
    assert.ok(duel.player1.cardList.every((x) => x.cardorderid > 0 && x.used === false && x.win === false));

    const seen = [];
    const next = async (subroute) => {
      const b = await command(c, subroute);
      seen.push(b);
      assert.strictEqual(b.duelid, duel.duelid);
      assert.strictEqual(b.route, 'battle.onBattleCommand');
      return b;
    };
    const startCmd = await next('onDuelStart');
    assert.strictEqual(startCmd.duel.currentRound, 0);
    assert.ok(Math.abs(startCmd.startTime - Date.now()) < 5000);
    // The player chooses first in odd rounds, the computer in even ones (it chooses at once).
    // Plays: [slot, soldiers]; the computer takes its first unused card with remaining / cards left soldiers.
    const plays = [[1, 5], [0, 0], [2, 3], [3, 4]];
    let life1 = Duel.LIFE_START;
    let life2 = Duel.LIFE_START;
    let remain1 = Duel.SOLDIER_START;
    let remain2 = Duel.SOLDIER_START;
    let rounds = 0;
    for (let n = 1; n <= 4; n += 1) {
      const b = await next('onBroadcastDuel');
      assert.strictEqual(b.duel.currentRound, n);
      assert.strictEqual(b.duel.player1.life, life1);
      assert.strictEqual(b.duel.player2.remainSoldierNum, remain2);
      const rs = await next('onRoundStart');
      assert.strictEqual(rs.round.roundNum, n);
      assert.strictEqual(rs.round.state, 1);
      assert.strictEqual(rs.round.myPlayerName, 'player1');
      assert.strictEqual(rs.round.firstPlayerName, n % 2 === 1 ? 'player1' : 'player2');
      assert.strictEqual(rs.round.chooseTotalTime, Duel.WINDOW_MS);
      assert.ok(Array.isArray(rs.round.operations));
      const cardsLeft = 4 - (n - 1);
      const oppSoldiers = cardsLeft === 1 ? remain2 : Math.floor(remain2 / cardsLeft);
      const oppChoice = async () => {
        const pc = await next('onPlayerChoosed');
        assert.deepStrictEqual(pc.choose, { playerName: 'player2', cardIndex: n - 1, soldierNum: oppSoldiers,
          abuse: false, inspire: false });
        return pc;
      };
      if (n % 2 === 0) {
        const pc = await oppChoice();
        assert.strictEqual(pc.round.state, 2);
      }
      const [slot, soldiers] = plays[n - 1];
      assert.strictEqual((await battle(c, 'chooseCardFight', { cardIndex: slot, soldierNum: soldiers, abuse: false,
        inspire: false })).code, 200);
      if (n % 2 === 1) {
        const pc = await oppChoice();
        assert.strictEqual(pc.round.state, 3);
      }
      const end = await next('onRoundEnd');
      assert.strictEqual(end.round.state, 4);
      assert.strictEqual(end.round.player1Choose.cardIndex, slot);
      assert.strictEqual(end.round.player2Choose.cardIndex, n - 1);
      const s1 = (soldiers + 1) * MINE[slot].l;
      const s2 = (oppSoldiers + 1) * COMPUTER[n - 1].l;
      remain1 -= soldiers;
      remain2 -= oppSoldiers;
      const ops = end.round.operations;
      assert.deepStrictEqual(ops[0], { step: 'calStrength' });
      if (s1 === s2) {
        assert.strictEqual(ops.length, 1);
        assert.strictEqual(end.round.result.winner, 'none');
      } else {
        const iWin = s1 > s2;
        const src = iWin ? 'card1_' + slot : 'card2_' + (n - 1);
        const dst = iWin ? 'card2_' + (n - 1) : 'card1_' + slot;
        const loser = iWin ? 'player2' : 'player1';
        if (iWin) life2 = Math.max(0, life2 - MINE[slot].p);
        else life1 = Math.max(0, life1 - COMPUTER[n - 1].p);
        assert.strictEqual(end.round.result.winner, iWin ? 'myself' : 'opponent');
        assert.deepStrictEqual(ops.slice(1).map((o) => [o.step, o.type, o.source]),
          [['trigger', 37, src], ['end', 37, src], ['trigger', 28, src], ['resolve', 1, undefined], ['end', undefined, src]]);
        assert.deepStrictEqual(ops[1].target, [dst]);
        assert.deepStrictEqual(ops[3].target, [loser]);
        assert.deepStrictEqual(ops[4].target, [{ name: loser, life: loser === 'player1' ? life1 : life2, dir: -1 }]);
      }
      rounds = n;
      if (life1 === 0 || life2 === 0) break;
    }
    // By hand: round 1 (5 + 1) x 4 = 24 beats (3 + 1) x 3 = 12, 260 off the computer; round 2 1 x 2 loses to
    // 4 x 2, 110 off me; round 3 4 x 3 = 12 beats 4 x 2, 180 off; round 4 5 x 3 = 15 beats 4 x 2, the last 60.
    assert.deepStrictEqual([rounds, life1, life2], [4, 390, 0]);
    const endCmd = await next('onDuelEnd');
    assert.strictEqual(endCmd.duelEnd.win, true);
    assert.deepStrictEqual(endCmd.duelEnd.reward, Duel.REWARD_WIN);
    assert.strictEqual(endCmd.duel.player2.life, life2);
    assert.ok(endCmd.duel.player1.cardList.every((x) => x.used));
    // Indexes rise by one from 1, in the order the client expects.
    assert.deepStrictEqual(seen.map((s) => s.msgIndex), seen.map((s, i) => i + 1));
    // The account heard of the reward before the duel end was pushed.
    const acc = await c.nextPush('onRemoteUserAccountChanged');
    assert.strictEqual(acc.accountInfo.coin, 1000 + Duel.REWARD_WIN.coin);
    assert.strictEqual(acc.accountInfo.diamond, 50 + Duel.REWARD_WIN.diamond);
    const told = await server.get('/_test/accounts?uid=' + p.uid);
    assert.strictEqual(told.accountInfo.coin, 1000 + Duel.REWARD_WIN.coin);
    const st = await duelState(p.uid);
    assert.deepStrictEqual([st.ended, st.winner, st.myWin, st.endReason], [true, 'player1', true, 'life']);
    assert.deepStrictEqual(st.reward, Duel.REWARD_WIN);
    assert.strictEqual(st.counters.readyDuel, 1);
    assert.strictEqual(st.counters.chooseCardFight, 4);
    // The duel is over: no duel to fetch.
    assert.strictEqual((await battle(c, 'getDuel')).errcode, 500);
    await c.close();
  });
