'use strict';
// One duel of the simulated server, with its rules. The duel knows nothing of
// Pomelo: what it sends, its timers, the connection drop and the rewards go
// through the environment it is given, so the node tests can drive it on a
// clock of their own and the battle back-end wires it to real pushes.
//
// env = {
//   now() -> ms on the server's clock,
//   setTimer(fn, ms) -> handle, clearTimer(handle),
//   send(uid, command),            // one "battle.onBattleCommand" push, in order per player
//   drop(uid),                     // closes the player's connection (the drop fault)
//   grant(uid, reward, win, done, story, battleType), // books a reward on the player's account, then done();
//                                  // story: the duel's story level {chapter, level, hardType} or null
//   chat(uid, body)?,              // one "battle.onChat" push, in order per player
//   log(text)?,
// }
//
// Rules (the README repeats them):
// - a side commits one unused card per round with 0..remaining soldiers; abuse costs 3 soldiers and doubles the
//   card's power for the round, inspire costs 2 and raises the strength by half (rounded down); not both at once;
// - strength = (soldiers + 1) x leadership (+ inspire); the higher strength wins the round and takes the
//   winner's power (doubled by abuse) off the loser's life; equal strengths: nobody is hurt;
// - the duel ends when a life reaches 0 or every card has been played; the higher life wins, equal lives go
//   to the side that opened the duel (firstPlayer);
// - the computer (and a simulated player) take their first unused card with remaining / cards left soldiers
//   (all that remain on the last card), no boosts, at once when it is their turn;
// - a side whose choose window passes (plus a grace for the client's own automatic choice) is chosen for by
//   the same rule, and its client is told by "onChooseTimeout" (the window closed: total 0).

const COMPUTER_UID = 10000;
// The six quick-chat phrases, by chatid 1 to 6 (the client's phrase panel shows the same).
const CHAT_PHRASES = ['你好，很高兴认识你！', '快点出牌吧！', '这张卡真厉害！', '哈哈，承让了！', '别走，决战到天亮！',
  '再来一局吧！'];
const LIFE_START = 500;
const SOLDIER_START = 12;
const WINDOW_MS = 30000;
const GRACE_MS = 5000;
// How long a duel waits for the dropped player's reload before it goes on anyway.
const RELOAD_WAIT_MS = 30000;
// A duel of two players starts when both are ready, or this long after it was made if one never is.
const READY_WAIT_MS = 60000;
// Lets the pushes already written reach the client before its connection is closed.
const DROP_DELAY_MS = 300;
const ABUSE_COST = 3;
const INSPIRE_COST = 2;

const REWARD_WIN = { coin: 300, exp: 120, diamond: 2 };
const REWARD_LOSE = { coin: 60, exp: 30 };
// Battle types whose win grants a card draw (the story's single battles, the tower).
const DRAW_BATTLE_TYPES = [1, 5];
const REWARD_ESCAPE = { coin: 0, exp: 0 };

// Operation codes as the client's playback reads them.
const OP = { ADD_POWER: 6, ADD_STRENGTH: 11, ATTACK: 28, ATTACK_CARD: 37, VALUE_CHANGE: 1 };

const other = (side) => (side === 'player1' ? 'player2' : 'player1');
const prefix = (side) => (side === 'player1' ? 'card1_' : 'card2_');
const copy = (v) => JSON.parse(JSON.stringify(v));

// A card of a duel from a card record (an owned card or a table row).
function duelCard(c) {
  const leadership = Number(c.leadership) || 0;
  const power = Number(c.power) || 0;
  const card = {
    cardid: Number(c.cardid), cardorderid: Number(c.cardorderid) || 0, level: Number(c.level) || 1,
    leadership, power, leadership_actual: leadership, power_actual: power,
    strength: leadership, strength_actual: leadership, used: false, win: false,
  };
  for (const k of ['elementalid', 'groupid', 'rarity']) if (c[k] !== undefined) card[k] = Number(c[k]);
  return card;
}

// A side's complete player record.
function playerRecord(name, who, cards, life, soldiers) {
  return {
    name, uid: Number(who.uid) || who.uid, nickname: who.nickname || '', headpic: who.headpic || 'card_head_1021.png',
    level: Number(who.level) || 1, exp: Number(who.exp) || 0, titleid: Number(who.titleid) || 1,
    viplevel: Number(who.viplevel) || 0, gender: Number(who.gender) || 0, score: Number(who.score) || 0,
    life, lifeStart: life, remainSoldierNum: soldiers, soldierStart: soldiers,
    cardList: cards.map(duelCard),
  };
}

// The rule of the computer and of automatic choices: the first unused card, an even share of the soldiers.
function ruleChoice(player) {
  const unused = player.cardList.map((c, i) => (c && !c.used ? i : -1)).filter((i) => i >= 0);
  if (unused.length === 0) return null;
  const remain = player.remainSoldierNum;
  const soldierNum = unused.length === 1 ? remain : Math.floor(remain / unused.length);
  return { cardIndex: unused[0], soldierNum, abuse: false, inspire: false };
}

// Strength and damage of one committed card.
function figures(card, choice) {
  let strength = (choice.soldierNum + 1) * card.leadership_actual;
  if (choice.inspire) strength = Math.floor(strength * 1.5);
  const damage = card.power_actual * (choice.abuse ? 2 : 1);
  return { strength, damage };
}

class Duel {
  // opts: {duelid, battleType, sides: {player1: {kind: 'human'|'computer'|'bot', who, cards}, player2: ...},
  //        firstPlayer, windowMs, graceMs, dropRound, life, soldiers, story,
  //        sideStart {player1|player2: {life, soldiers}} (one side's own start, over life and soldiers),
  //        skills [{round, side, type}] (a skill trigger of the side's card in that round, before the hits),
  //        readyWaitMs (two players: how long the start waits for the one not ready)}
  constructor(env, opts) {
    this.env = env;
    this.duelid = String(opts.duelid);
    this.battleType = Number(opts.battleType) || 4;
    this.firstPlayer = opts.firstPlayer === 'player2' ? 'player2' : 'player1';
    this.windowMs = opts.windowMs > 0 ? opts.windowMs : WINDOW_MS;
    this.graceMs = opts.graceMs >= 0 ? opts.graceMs : GRACE_MS;
    this.dropRound = Number(opts.dropRound) || 0;
    // The story level (or tower floor, with tower) a duel was started for, handed to the reward so that a win
    // raises the progress.
    this.story = opts.story ? { chapter: Number(opts.story.chapter), level: Number(opts.story.level),
      hardType: Number(opts.story.hardType) } : null;
    if (this.story && opts.story.tower) this.story.tower = true;
    const life = opts.life > 0 ? opts.life : LIFE_START;
    const soldiers = opts.soldiers >= 0 ? opts.soldiers : SOLDIER_START;
    this.sides = {};
    this.players = {};
    for (const name of ['player1', 'player2']) {
      const s = opts.sides[name];
      this.sides[name] = { kind: s.kind, uid: String(s.who.uid), auto: false, escaped: false, msgIndex: 0 };
      const own = (opts.sideStart && opts.sideStart[name]) || {};
      this.players[name] = playerRecord(name, s.who, s.cards, own.life > 0 ? Number(own.life) : life,
        own.soldiers >= 0 ? Number(own.soldiers) : soldiers);
    }
    this.skills = (Array.isArray(opts.skills) ? opts.skills : [])
      .map((k) => ({ round: Number(k.round), side: k.side === 'player2' ? 'player2' : 'player1', type: Number(k.type) }))
      .filter((k) => Number.isInteger(k.round) && Number.isInteger(k.type));
    this.state = 'created';  // created, started, ended
    this.currentRound = 0;
    this.rounds = [null];
    this.held = false;       // waiting for a player's reload: no timers run, nothing is pushed
    this.heldStart = 0;      // a round that starts once the reload came (the drop fault)
    this.dropped = false;
    this.timer = null;
    this.holdTimer = null;
    this.readied = new Set();
    this.readyTimer = null;
    if (this.humans().length > 1) {
      this.readyTimer = env.setTimer(() => {
        this.readyTimer = null;
        this.begin();
      }, opts.readyWaitMs > 0 ? opts.readyWaitMs : READY_WAIT_MS);
    }
    this.winner = null;
    this.endReason = null;
    this.rewards = {};
    this.counters = { getDuel: 0, readyDuel: 0, readyRound: 0, chooseCardFight: 0, chooseErrors: 0,
      escapeDuel: 0, autoBattle: 0, reloadDuel: 0, timeouts: 0 };
    this.sent = [];          // every command pushed: {uid, subroute, msgIndex}
    this.chats = [];         // every chat line said: {playerName, chatid}
  }

  humans() {
    return ['player1', 'player2'].filter((n) => this.sides[n].kind === 'human');
  }

  sideOf(uid) {
    const u = String(uid);
    return ['player1', 'player2'].find((n) => this.sides[n].kind === 'human' && this.sides[n].uid === u) || null;
  }

  isOver() {
    return this.state === 'ended';
  }

  // ---- records as a side's client gets them

  duelView(viewer) {
    const d = {
      duelid: this.duelid, battleType: this.battleType, myPlayerName: viewer, currentRound: this.currentRound,
      firstPlayer: this.firstPlayer, autoBattle: this.sides[viewer].auto, kuafu: false,
      player1: copy(this.players.player1), player2: copy(this.players.player2),
    };
    for (const n of ['player1', 'player2']) {
      if (this.sides[n].escaped) d[n].escape = true;
      if (this.sides[n].auto) d[n].autoBattle = true;
    }
    return d;
  }

  roundView(round, viewer) {
    const r = {
      roundNum: round.roundNum, state: round.state, myPlayerName: viewer, firstPlayerName: round.firstPlayerName,
      operations: copy(round.operations), chooseStartTime: round.chooseStartTime, chooseTotalTime: round.chooseTotalTime,
    };
    for (const n of ['player1', 'player2']) if (round[n + 'Choose']) r[n + 'Choose'] = copy(round[n + 'Choose']);
    if (round.result) {
      const w = round.result.winnerName;
      r.result = Object.assign({}, round.result, { winner: w === null ? 'none' : (w === viewer ? 'myself' : 'opponent') });
    }
    return r;
  }

  round() {
    return this.rounds[this.currentRound] || null;
  }

  // ---- sending

  push(side, subroute, fields) {
    const s = this.sides[side];
    if (s.kind !== 'human') return;
    s.msgIndex += 1;
    const command = Object.assign({ subroute, msgIndex: s.msgIndex, duelid: this.duelid, route: 'battle.onBattleCommand' },
      fields);
    this.sent.push({ uid: s.uid, subroute, msgIndex: s.msgIndex });
    this.env.send(s.uid, command);
  }

  pushAll(subroute, make) {
    for (const n of this.humans()) this.push(n, subroute, make(n));
  }

  // A side says phrase chatid (an integer 1 to 6, else nothing happens): "battle.onChat" to each person of the
  // duel, the speaker too (a computer has no connection). Gives an error text or null.
  chat(side, chatid) {
    if (side !== 'player1' && side !== 'player2') return 'no such side';
    if (!Number.isInteger(chatid) || chatid < 1 || chatid > CHAT_PHRASES.length) return 'no such phrase';
    this.chats.push({ playerName: side, chatid });
    const body = { duelid: this.duelid, playerName: side, text: CHAT_PHRASES[chatid - 1], chatid };
    if (this.env.chat) for (const n of this.humans()) this.env.chat(this.sides[n].uid, Object.assign({}, body));
    return null;
  }

  log(text) {
    if (this.env.log) this.env.log('duel ' + this.duelid + ': ' + text);
  }

  // ---- the flow

  // A client is ready (uid; none: every side is): the duel starts once each player's client is, round 1 follows.
  // Later calls change nothing.
  ready(uid) {
    this.counters.readyDuel += 1;
    if (this.state !== 'created') return;
    const side = uid === undefined ? null : this.sideOf(uid);
    if (side) this.readied.add(side);
    if (uid !== undefined && this.humans().some((n) => !this.readied.has(n))) return;
    this.begin();
  }

  begin() {
    if (this.state !== 'created') return;
    if (this.readyTimer !== null) this.env.clearTimer(this.readyTimer);
    this.readyTimer = null;
    this.state = 'started';
    const startTime = this.env.now();
    this.pushAll('onDuelStart', (n) => ({ duel: this.duelView(n), startTime }));
    this.startRound(1);
  }

  // A duel already running when its player comes back (left at login for the recovery): round 1 is open and
  // nothing was pushed; it waits for the player's reload.
  startUnseen() {
    this.state = 'started';
    this.openRound(1);
    this.held = true;
    this.heldStart = 0;
  }

  openRound(n) {
    this.currentRound = n;
    const first = n % 2 === 1 ? this.firstPlayer : other(this.firstPlayer);
    const round = { roundNum: n, state: 1, firstPlayerName: first, operations: [], chooseStartTime: this.env.now(),
      chooseTotalTime: this.windowMs, result: null };
    this.rounds[n] = round;
    return round;
  }

  startRound(n) {
    if (this.isOver()) return;
    if (this.dropRound === n && !this.dropped) {
      // The drop fault: the player's connection goes, and the duel waits for the reload before round n.
      this.dropped = true;
      this.held = true;
      this.heldStart = n;
      const victim = this.humans()[0];
      this.log('dropping the connection of ' + this.sides[victim].uid + ' as round ' + n + ' starts');
      this.env.setTimer(() => this.env.drop(this.sides[victim].uid), DROP_DELAY_MS);
      this.holdTimer = this.env.setTimer(() => this.resume(), RELOAD_WAIT_MS);
      return;
    }
    const round = this.openRound(n);
    this.pushAll('onBroadcastDuel', () => ({ duel: { currentRound: n, player1: copy(this.players.player1),
      player2: copy(this.players.player2) } }));
    this.pushAll('onRoundStart', (v) => ({ round: this.roundView(round, v) }));
    this.proceed();
  }

  // Whose turn it is in the current round, or null.
  turn() {
    const r = this.round();
    if (!r || this.isOver()) return null;
    if (r.state === 1) return r.firstPlayerName;
    if (r.state === 2) return other(r.firstPlayerName);
    return null;
  }

  // Lets the side whose turn it is choose: the computer, a simulated player and a side in automatic play at
  // once, a player within the window (else the timeout chooses).
  proceed() {
    if (this.held || this.isOver()) return;
    this.clearTimer();
    const side = this.turn();
    if (!side) return;
    if (this.sides[side].kind !== 'human' || this.sides[side].auto) {
      const choice = ruleChoice(this.players[side]);
      if (choice) {
        if (this.sides[side].auto) choice.autoBattle = true;
        this.commit(side, choice);
      }
      return;
    }
    const r = this.round();
    const left = r.chooseStartTime + r.chooseTotalTime + this.graceMs - this.env.now();
    this.timer = this.env.setTimer(() => this.onTimeout(side), Math.max(0, left));
  }

  clearTimer() {
    if (this.timer !== null) this.env.clearTimer(this.timer);
    this.timer = null;
  }

  onTimeout(side) {
    this.timer = null;
    if (this.held || this.isOver() || this.turn() !== side) return;
    this.counters.timeouts += 1;
    const r = this.round();
    r.chooseStartTime = this.env.now();
    r.chooseTotalTime = 0;
    this.push(side, 'onChooseTimeout', { chooseStartTime: r.chooseStartTime, chooseTotalTime: 0 });
    const choice = ruleChoice(this.players[side]);
    if (choice) {
      choice.timeout = true;
      this.commit(side, choice);
    }
  }

  // A client's "chooseCardFight": null when taken, else the refusal text.
  choose(uid, msg) {
    this.counters.chooseCardFight += 1;
    const side = this.sideOf(uid);
    const refuse = (text) => {
      this.counters.chooseErrors += 1;
      return text;
    };
    if (!side) return refuse('你不在这场战斗中');
    if (this.state !== 'started' || this.held) return refuse('战斗还没有开始');
    if (this.turn() !== side) return refuse('现在不是你出牌');
    const p = this.players[side];
    const index = Number(msg && msg.cardIndex);
    if (!Number.isInteger(index) || index < 0 || index >= p.cardList.length || !p.cardList[index]) {
      return refuse('没有这张卡牌');
    }
    if (p.cardList[index].used) return refuse('这张卡牌已经出过了');
    const soldierNum = Number(msg.soldierNum);
    const abuse = msg.abuse === true || msg.abuse === 'true';
    const inspire = msg.inspire === true || msg.inspire === 'true';
    if (abuse && inspire) return refuse('狂化和圣光不能同时使用');
    const cost = (abuse ? ABUSE_COST : 0) + (inspire ? INSPIRE_COST : 0);
    if (!Number.isInteger(soldierNum) || soldierNum < 0 || soldierNum + cost > p.remainSoldierNum) {
      return refuse('士兵数不对');
    }
    this.commit(side, { cardIndex: index, soldierNum, abuse, inspire });
    return null;
  }

  commit(side, choice) {
    this.clearTimer();
    const r = this.round();
    const p = this.players[side];
    const cost = (choice.abuse ? ABUSE_COST : 0) + (choice.inspire ? INSPIRE_COST : 0);
    p.remainSoldierNum -= choice.soldierNum + cost;
    p.cardList[choice.cardIndex].used = true;
    r[side + 'Choose'] = Object.assign({ playerName: side }, choice);
    r.state += 1;
    if (r.state === 2) {
      // The second side gets a window of its own.
      r.chooseStartTime = this.env.now();
      r.chooseTotalTime = this.windowMs;
    }
    const roundFields = { state: r.state, chooseStartTime: r.chooseStartTime, chooseTotalTime: r.chooseTotalTime };
    roundFields[side + 'Choose'] = copy(r[side + 'Choose']);
    for (const n of this.humans()) {
      if (n === side) continue;
      this.push(n, 'onPlayerChoosed', { choose: copy(r[side + 'Choose']), round: Object.assign({}, roundFields) });
    }
    if (r.state === 3) this.resolve();
    else this.proceed();
  }

  // Both have chosen: the round's outcome and its operations, then the next round or the end.
  resolve() {
    const r = this.round();
    const c1 = r.player1Choose;
    const c2 = r.player2Choose;
    const card1 = this.players.player1.cardList[c1.cardIndex];
    const card2 = this.players.player2.cardList[c2.cardIndex];
    const f1 = figures(card1, c1);
    const f2 = figures(card2, c2);
    const ops = [{ step: 'calStrength' }];
    const boostOps = (side, choice, card, f) => {
      const name = prefix(side) + choice.cardIndex;
      if (choice.inspire) {
        ops.push({ step: 'trigger', type: OP.ADD_STRENGTH, source: name, target: [name] });
        ops.push({ step: 'resolve', type: OP.VALUE_CHANGE, target: [{ name, strength: f.strength, dir: 1 }] });
        ops.push({ step: 'end', source: name });
      }
      if (choice.abuse) {
        ops.push({ step: 'trigger', type: OP.ADD_POWER, source: name, target: [name] });
        ops.push({ step: 'resolve', type: OP.VALUE_CHANGE, target: [{ name, power: f.damage, dir: 1 }] });
        ops.push({ step: 'end', source: name });
      }
      card.strength = f.strength;
      card.strength_actual = f.strength;
    };
    boostOps('player1', c1, card1, f1);
    boostOps('player2', c2, card2, f2);
    for (const k of this.skills) {
      if (k.round !== this.currentRound) continue;
      const name = prefix(k.side) + (k.side === 'player1' ? c1 : c2).cardIndex;
      ops.push({ step: 'trigger', type: k.type, source: name, target: [other(k.side)] });
      ops.push({ step: 'end', source: name });
    }
    let winnerName = null;
    let damage = 0;
    if (f1.strength !== f2.strength) {
      winnerName = f1.strength > f2.strength ? 'player1' : 'player2';
      const loserName = other(winnerName);
      const wf = winnerName === 'player1' ? f1 : f2;
      const wc = winnerName === 'player1' ? c1 : c2;
      const lc = winnerName === 'player1' ? c2 : c1;
      damage = wf.damage;
      const loser = this.players[loserName];
      loser.life = Math.max(0, loser.life - damage);
      this.players[winnerName].cardList[wc.cardIndex].win = true;
      const src = prefix(winnerName) + wc.cardIndex;
      ops.push({ step: 'trigger', type: OP.ATTACK_CARD, source: src, target: [prefix(loserName) + lc.cardIndex] });
      ops.push({ step: 'end', type: OP.ATTACK_CARD, source: src });
      ops.push({ step: 'trigger', type: OP.ATTACK, source: src, target: [loserName], subtarget: 'life',
        bigShake: loser.life === 0 });
      ops.push({ step: 'resolve', type: OP.VALUE_CHANGE, target: [{ name: loserName, life: loser.life, dir: -1 }] });
      ops.push({ step: 'end', source: src });
    }
    r.operations = ops;
    r.result = { winnerName, strength1: f1.strength, strength2: f2.strength, damage };
    r.state = 4;
    this.pushAll('onRoundEnd', (v) => ({ round: this.roundView(r, v) }));
    const ko = this.players.player1.life === 0 || this.players.player2.life === 0;
    const cardsLeft = ['player1', 'player2'].every((n) => this.players[n].cardList.some((c) => c && !c.used));
    if (ko || !cardsLeft) this.finish(this.decide(), ko ? 'life' : 'rounds');
    else this.startRound(this.currentRound + 1);
  }

  decide() {
    const l1 = this.players.player1.life;
    const l2 = this.players.player2.life;
    if (l1 === l2) return this.firstPlayer;
    return l1 > l2 ? 'player1' : 'player2';
  }

  // The end: each player's reward is booked first, so that the account push comes before "onDuelEnd".
  finish(winner, reason) {
    if (this.isOver()) return;
    this.clearTimer();
    if (this.holdTimer !== null) this.env.clearTimer(this.holdTimer);
    this.holdTimer = null;
    if (this.readyTimer !== null) this.env.clearTimer(this.readyTimer);
    this.readyTimer = null;
    this.state = 'ended';
    this.held = false;
    this.winner = winner;
    this.endReason = reason;
    for (const n of this.humans()) {
      const s = this.sides[n];
      const reward = copy(s.escaped ? REWARD_ESCAPE : (n === winner ? REWARD_WIN : REWARD_LOSE));
      const win = n === winner;
      // A won story or tower duel grants a card draw.
      if (win && !s.escaped && DRAW_BATTLE_TYPES.includes(this.battleType)) reward.drawCard = 1;
      this.rewards[n] = reward;
      this.env.grant(s.uid, reward, win, () => {
        this.push(n, 'onDuelEnd', { duel: this.duelView(n), duelEnd: { reward, win } });
      }, this.story, this.battleType);
    }
    this.log('ended (' + reason + '), won by ' + winner);
  }

  escape(uid) {
    this.counters.escapeDuel += 1;
    const side = this.sideOf(uid);
    if (!side) return '你不在这场战斗中';
    if (this.isOver()) return '战斗已经结束';
    this.sides[side].escaped = true;
    this.players[side].escape = true;
    this.finish(other(side), 'escape');
    return null;
  }

  // The rest of the duel is chosen for the player.
  auto(uid) {
    this.counters.autoBattle += 1;
    const side = this.sideOf(uid);
    if (!side) return '你不在这场战斗中';
    if (this.isOver()) return '战斗已经结束';
    this.sides[side].auto = true;
    this.players[side].autoBattle = true;
    this.proceed();
    return null;
  }

  // The reply of "reloadDuel": the duel as it stands. A held duel goes on after it (the next round's pushes
  // follow the reply; a held round gets a fresh window).
  reload(uid) {
    this.counters.reloadDuel += 1;
    const side = this.sideOf(uid);
    if (!side) return { error: '你不在这场战斗中' };
    if (this.isOver()) return { error: '战斗已经结束' };
    const wasHeld = this.held;
    const r = this.round();
    if (wasHeld && !this.heldStart && r) {
      r.chooseStartTime = this.env.now();
      r.chooseTotalTime = this.windowMs;
    }
    const reply = { subroute: 'onReloadDuel', duelid: this.duelid, route: 'battle.onBattleCommand',
      startTime: this.env.now(), duel: this.duelView(side) };
    if (r) {
      reply.round = this.roundView(r, side);
      reply.chooseStartTime = r.chooseStartTime;
      reply.chooseTotalTime = r.chooseTotalTime;
    }
    if (wasHeld) this.env.setTimer(() => this.resume(), 200);
    return { reply };
  }

  resume() {
    if (!this.held || this.isOver()) return;
    this.held = false;
    if (this.holdTimer !== null) this.env.clearTimer(this.holdTimer);
    this.holdTimer = null;
    const n = this.heldStart;
    this.heldStart = 0;
    if (n) this.startRound(n);
    else this.proceed();
  }

  // Ends the timers of a duel that is replaced or forgotten.
  dispose() {
    this.clearTimer();
    if (this.readyTimer !== null) this.env.clearTimer(this.readyTimer);
    this.readyTimer = null;
    if (this.holdTimer !== null) this.env.clearTimer(this.holdTimer);
    this.holdTimer = null;
  }

  // What the tests read (/_test/duel).
  snapshot(viewer) {
    const r = this.round();
    return {
      duelid: this.duelid, state: this.state, battleType: this.battleType, story: this.story,
      currentRound: this.currentRound, roundState: r ? r.state : 0, turn: this.turn(), held: this.held, dropped: this.dropped,
      myPlayerName: viewer || null,
      lives: { player1: this.players.player1.life, player2: this.players.player2.life },
      soldiers: { player1: this.players.player1.remainSoldierNum, player2: this.players.player2.remainSoldierNum },
      opponentUid: viewer ? this.players[other(viewer)].uid : null,
      winner: this.winner, ended: this.isOver(), endReason: this.endReason,
      myWin: viewer && this.isOver() ? this.winner === viewer : null,
      reward: viewer && this.rewards[viewer] ? this.rewards[viewer] : null,
      // The viewer's committed choices by round number ("1", "2", ...), for dotted paths.
      myChoices: viewer ? Object.fromEntries(this.rounds.slice(1).filter((x) => x[viewer + 'Choose'])
        .map((x) => [String(x.roundNum), { cardIndex: x[viewer + 'Choose'].cardIndex,
          soldierNum: x[viewer + 'Choose'].soldierNum }])) : {},
      rounds: this.rounds.slice(1).map((x) => ({ roundNum: x.roundNum, state: x.state, firstPlayerName: x.firstPlayerName,
        player1Choose: x.player1Choose || null, player2Choose: x.player2Choose || null, result: x.result })),
      counters: Object.assign({}, this.counters),
      sent: this.sent.length,
      // Every chat line said, in order, by number ("1", "2", ...), for dotted paths.
      chats: Object.fromEntries(this.chats.map((c, i) => [String(i + 1), Object.assign({}, c)])),
    };
  }
}

Duel.COMPUTER_UID = COMPUTER_UID;
Duel.CHAT_PHRASES = CHAT_PHRASES;
Duel.LIFE_START = LIFE_START;
Duel.SOLDIER_START = SOLDIER_START;
Duel.WINDOW_MS = WINDOW_MS;
Duel.GRACE_MS = GRACE_MS;
Duel.RELOAD_WAIT_MS = RELOAD_WAIT_MS;
Duel.READY_WAIT_MS = READY_WAIT_MS;
Duel.REWARD_WIN = REWARD_WIN;
Duel.DRAW_BATTLE_TYPES = DRAW_BATTLE_TYPES;
Duel.REWARD_LOSE = REWARD_LOSE;
Duel.REWARD_ESCAPE = REWARD_ESCAPE;
Duel.ruleChoice = ruleChoice;
Duel.figures = figures;
module.exports = Duel;
