'use strict';
// The duels of the battle back-end, one per player, and what ties them to
// Pomelo: pushes in order per player, the connection drop through the
// connector, the player's record and rewards through the "main" back-end,
// and the test routes of the master's HTTP port (taken by a poll, as the
// connector takes its drops and kicks).
const Duel = require('./duel');
const clock = require('./clock');
const shared = require('./shared');

const duels = new Map();   // uid -> Duel (a player's current or last duel)
const frontOf = new Map(); // uid -> the front-end the player was last seen on
let app = null;
let nextDuel = 1;

// The computer's four cards and a simulated player's (card ids of the demo table).
const COMPUTER_CARDS = [2012, 30041, 100031, 30051];
const BOT_CARDS = [2022, 2032, 2042, 30012];
const BOT_UID = 900002;

function firstServer(type) {
  const list = app.getServersByType(type) || [];
  return list.length ? list[0].id : null;
}

// Commands go out one after another per player: the next waits for the previous one's callback, so they reach
// the client in the order they were made. A drop waits its turn too.
const outboxes = new Map();
function enqueue(uid, job) {
  let box = outboxes.get(uid);
  if (!box) {
    box = { busy: false, jobs: [] };
    outboxes.set(uid, box);
  }
  box.jobs.push(job);
  const pump = () => {
    if (box.busy || box.jobs.length === 0) return;
    box.busy = true;
    box.jobs.shift()(() => {
      box.busy = false;
      pump();
    });
  };
  pump();
}

function pushTo(uid, route, body, done) {
  const sid = frontOf.get(String(uid)) || firstServer('connector');
  app.get('channelService').pushMessageByUids(route, body, [{ uid: String(uid), sid }], () => done && done());
}

const env = {
  now: () => clock.now(),
  setTimer: (fn, ms) => setTimeout(fn, ms),
  clearTimer: (h) => clearTimeout(h),
  send: (uid, command) => enqueue(uid, (done) => pushTo(uid, 'battle.onBattleCommand', command, done)),
  chat: (uid, body) => enqueue(uid, (done) => pushTo(uid, 'battle.onChat', body, done)),
  drop: (uid) => enqueue(uid, (done) => {
    app.rpc.connector.duelRemote.drop.toServer(frontOf.get(String(uid)) || firstServer('connector'), String(uid),
      () => done());
  }),
  grant: (uid, reward, win, done, story, battleType) => {
    app.rpc.main.duelRemote.grant.toServer(firstServer('main'), String(uid), reward, win, story || null,
      Number(battleType) || null, (err) => {
      if (err) console.error('devserver: reward of ' + uid + ' not booked: ' + err);
      done();
    });
  },
  log: (text) => console.error('devserver: ' + text),
};

function numberOr(v, fallback) {
  const n = Number(v);
  return v !== undefined && v !== '' && Number.isFinite(n) ? n : fallback;
}

// Starts a duel for a player. who: {uid, account?, kind?, frontendId?}; opts (texts, as a query gives them):
// opponent computer|bot, battleType, window, grace, drop (a round), recovery (started already, no push),
// push (0: no "requestFright"), first (player1|player2), life, soldiers; story {chapter, level, hardType} (a story
// duel, from "main" only); sideStart and skills (a tutorial level's duel, from "main" only; see game/duel.js).
// cb(err, snapshot).
function start(who, opts, cb) {
  const uid = String(who.uid);
  if (who.frontendId) frontOf.set(uid, who.frontendId);
  app.rpc.main.duelRemote.playerOf.toServer(firstServer('main'), who, (err, player) => {
    if (err || !player) return cb(new Error('no player record: ' + (err || 'none')));
    const opponent = opts.opponent === 'bot' ? 'bot' : 'computer';
    const oppWho = opponent === 'bot'
      ? { uid: BOT_UID, nickname: '模拟玩家', headpic: 'card_head_1022.png', level: 10, exp: 0, titleid: 2, viplevel: 1,
        gender: 1, score: 1200 }
      : { uid: Duel.COMPUTER_UID, nickname: '电脑', headpic: 'card_head_1021.png', level: player.account.level || 1,
        exp: 0, titleid: 1, viplevel: 0, gender: 0, score: 0 };
    const oppCards = (opponent === 'bot' ? BOT_CARDS : COMPUTER_CARDS).map((id) => player.table[id]).filter(Boolean);
    const recovery = opts.recovery === '1' || opts.recovery === 'true' || opts.recovery === true;
    const old = duels.get(uid);
    if (old) old.dispose();
    const duel = new Duel(env, {
      duelid: 'duel-' + (nextDuel++) + '-' + uid,
      battleType: numberOr(opts.battleType, 4),
      firstPlayer: opts.first === 'player2' ? 'player2' : 'player1',
      windowMs: numberOr(opts.window, Duel.WINDOW_MS),
      graceMs: numberOr(opts.grace, Duel.GRACE_MS),
      dropRound: numberOr(opts.drop, 0),
      life: numberOr(opts.life, Duel.LIFE_START),
      soldiers: numberOr(opts.soldiers, Duel.SOLDIER_START),
      story: opts.story && typeof opts.story === 'object' ? opts.story : null,
      sideStart: opts.sideStart && typeof opts.sideStart === 'object' ? opts.sideStart : null,
      skills: Array.isArray(opts.skills) ? opts.skills : null,
      sides: {
        player1: { kind: 'human', who: Object.assign({ uid }, player.account), cards: player.cards },
        player2: { kind: opponent, who: oppWho, cards: oppCards },
      },
    });
    duels.set(uid, duel);
    if (recovery) duel.startUnseen();
    const push = !recovery && opts.push !== '0' && opts.push !== 'false' && opts.push !== false;
    if (push) {
      // The hub enters the duel on an agreed friend duel.
      enqueue(uid, (done) => pushTo(uid, 'requestFright', { data: 2, friendInfo: { uid: oppWho.uid,
        nickname: oppWho.nickname, headpic: oppWho.headpic, level: oppWho.level } }, done));
    }
    cb(null, duel.snapshot('player1'));
  });
}

// A simulated player's side, on the cards of the demo table.
function botSide(uid, table) {
  return { kind: 'bot', who: { uid: uid || BOT_UID, nickname: '模拟玩家', headpic: 'card_head_1022.png', level: 10, exp: 0,
    titleid: 2, viplevel: 1, gender: 1, score: 1200 }, cards: BOT_CARDS.map((id) => table[id]).filter(Boolean) };
}

// Starts the duel of two queued players, the first player1 and opening the duel. a, b: {uid, account?, kind?,
// frontendId?} of a person, or {bot: true, uid?} of a simulated player (one side at most); opts: {battleType,
// readyWait?}. Both players' uids name the one duel. cb(err, duel).
function startPair(a, b, opts, cb) {
  if (a.bot && b.bot) return cb(new Error('a duel needs a person on one side'));
  for (const w of [a, b]) if (!w.bot && w.frontendId) frontOf.set(String(w.uid), w.frontendId);
  const person = a.bot ? b : a;
  app.rpc.main.duelRemote.playerOf.toServer(firstServer('main'), person, (err, first) => {
    if (err || !first) return cb(new Error('no player record: ' + (err || 'none')));
    const other = a.bot || b.bot ? null : (a === person ? b : a);
    const withOther = (second) => {
      const sideOf = (w) => (w.bot ? botSide(w.uid, first.table)
        : { kind: 'human', who: Object.assign({ uid: String(w.uid) }, (w === person ? first : second).account),
          cards: (w === person ? first : second).cards });
      const duel = new Duel(env, {
        duelid: 'duel-' + (nextDuel++) + '-' + [a, b].map((w) => (w.bot ? 'bot' : String(w.uid))).join('-'),
        battleType: numberOr(opts.battleType, 2),
        readyWaitMs: numberOr(opts.readyWait, Duel.READY_WAIT_MS),
        sides: { player1: sideOf(a), player2: sideOf(b) },
      });
      for (const w of [a, b]) {
        if (w.bot) continue;
        const old = duels.get(String(w.uid));
        if (old && old !== duel) old.dispose();
        duels.set(String(w.uid), duel);
      }
      cb(null, duel);
    };
    if (!other) return withOther(null);
    app.rpc.main.duelRemote.playerOf.toServer(firstServer('main'), other, (err2, second) => {
      if (err2 || !second) return cb(new Error('no player record: ' + (err2 || 'none')));
      withOther(second);
    });
  });
}

// The player's duel that still runs, or null.
function running(uid) {
  const d = duels.get(String(uid));
  return d && !d.isOver() ? d : null;
}

function last(uid) {
  return duels.get(String(uid)) || null;
}

function seen(session) {
  if (session && session.uid && session.frontendId) frontOf.set(String(session.uid), session.frontendId);
}

// The master's test routes: /_test/duel/start, /_test/duel and /_test/duel/chat, answered from here.
function task(t, done) {
  if (t.kind === 'start') {
    if (!t.who || !t.who.uid) return done({ status: 404, body: { error: 'no player has logged in' } });
    return start(t.who, t.query || {}, (err, snap) => {
      if (err) return done({ status: 500, body: { error: String(err.message || err) } });
      done({ status: 200, body: snap });
    });
  }
  if (t.kind === 'chat') {
    // The player's opponent (or ?side=player1|player2) says a phrase.
    const d = running(t.uid);
    if (!d) return done({ status: 404, body: { error: 'no running duel for ' + t.uid } });
    const mine = d.sideOf(t.uid);
    const side = t.side === 'player1' || t.side === 'player2' ? t.side : (mine === 'player2' ? 'player1' : 'player2');
    const chatid = /^[0-9]+$/.test(String(t.chatid)) ? Number(t.chatid) : NaN;
    const error = d.chat(side, chatid);
    if (error) return done({ status: 400, body: { error } });
    return done({ status: 200, body: d.snapshot(mine) });
  }
  if (t.kind === 'state') {
    const d = last(t.uid);
    if (!d) return done({ status: 404, body: { error: 'no duel for ' + t.uid } });
    return done({ status: 200, body: d.snapshot(d.sideOf(t.uid)) });
  }
  done({ status: 400, body: { error: 'unknown task' } });
}

function poll() {
  let asking = false;
  setInterval(() => {
    if (asking) return;
    asking = true;
    shared.call('battleTasks', {}, (err, r) => {
      asking = false;
      if (err || !r || !Array.isArray(r.tasks)) return;
      for (const t of r.tasks) {
        task(t, (answer) => shared.call('battleAnswer', { id: t.id, status: answer.status, body: answer.body }, () => {}));
      }
    });
  }, 100).unref();
}

// Only the battle back-end keeps duels; the other servers load its remote to learn its methods and must not
// take the master's questions.
exports.init = function (theApp) {
  if (app || !theApp || theApp.getServerType() !== 'battle') return;
  app = theApp;
  poll();
};
exports.start = start;
exports.startPair = startPair;
exports.running = running;
exports.last = last;
exports.seen = seen;
exports.env = env;
