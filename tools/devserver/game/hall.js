'use strict';
// The hall of the simulated server: one queue per mode (1 free, 2 ladder, 3 arena). A join while another player
// waits in the same queue pairs the two: their duel is started on the battle back-end with the mode's battle type,
// then both hear "onOpponentFound". A player left waiting hears "onHallTimeout" after the wait. The hall knows
// nothing of Pomelo: what it sends and asks goes through its environment, so a test can drive it alone.
//
// env = {
//   setTimer(fn, ms) -> handle, clearTimer(handle),
//   timeoutMs() -> the wait before "onHallTimeout",
//   push(who, route, body),             // a push to a queued person
//   inDuel(uid, cb(running)),           // whether the player's duel still runs
//   startDuel(first, second, battleType, cb(err)), // the pair's duel, first opening it
//   log(text)?,
// }
// who = {uid, account?, kind?, frontendId?, sid?} of a person, or {bot: true, uid} of a simulated player.

const MODES = { 1: { name: 'free', battleType: 2 }, 2: { name: 'ladder', battleType: 3 }, 3: { name: 'arena', battleType: 8 } };
const TIMEOUT_MS = 300000;
const ERR_QUEUED = 2101;
const ERR_IN_DUEL = 2102;
const ERR_NO_MODE = 2103;
const BOT_UID = 900002;

class Hall {
  constructor(env) {
    this.env = env;
    this.queues = { 1: [], 2: [], 3: [] };
    // People between their pairing and the start of their duel.
    this.pairing = new Set();
    // People between a join and its answer (the duel check is asynchronous).
    this.joining = new Set();
    this.counters = { joins: 0, refused: 0, leaves: 0, pairs: 0, timeouts: 0, dropped: 0, failedStarts: 0 };
  }

  log(text) {
    if (this.env.log) this.env.log('hall: ' + text);
  }

  queuedIn(uid) {
    const u = String(uid);
    for (const type of Object.keys(this.queues)) {
      if (this.queues[type].some((e) => !e.who.bot && String(e.who.uid) === u)) return Number(type);
    }
    return 0;
  }

  refuse(cb, errcode, errmsg) {
    this.counters.refused += 1;
    cb({ errcode, errmsg });
  }

  // A person joins the queue of type: cb(reply) with {code: 200} or a refusal {errcode, errmsg}.
  join(type, who, cb) {
    this.counters.joins += 1;
    const uid = String(who.uid);
    if (!MODES[type]) return this.refuse(cb, ERR_NO_MODE, '没有这种对战');
    if (this.queuedIn(uid) || this.joining.has(uid)) return this.refuse(cb, ERR_QUEUED, '你已经在匹配中');
    if (this.pairing.has(uid)) return this.refuse(cb, ERR_IN_DUEL, '你正在战斗中，不能匹配');
    this.joining.add(uid);
    this.env.inDuel(uid, (running) => {
      this.joining.delete(uid);
      if (running) return this.refuse(cb, ERR_IN_DUEL, '你正在战斗中，不能匹配');
      if (this.queuedIn(uid) || this.pairing.has(uid)) return this.refuse(cb, ERR_QUEUED, '你已经在匹配中');
      cb({ code: 200 });
      this.enqueue(Number(type), who);
    });
  }

  // Pairs who with the first one waiting in the queue, else puts who at its end.
  enqueue(type, who) {
    const queue = this.queues[type];
    const at = queue.findIndex((e) => !(e.who.bot && who.bot));
    if (at < 0) {
      const entry = { who };
      entry.timer = this.env.setTimer(() => this.timeout(type, entry), this.env.timeoutMs());
      queue.push(entry);
      return;
    }
    const waiting = queue.splice(at, 1)[0];
    this.env.clearTimer(waiting.timer);
    this.pair(type, waiting.who, who);
  }

  pair(type, first, second) {
    this.counters.pairs += 1;
    const people = [first, second].filter((w) => !w.bot);
    for (const w of people) this.pairing.add(String(w.uid));
    this.log('pairing ' + [first, second].map((w) => (w.bot ? 'a simulated player' : w.uid)).join(' and ') + ' in '
      + MODES[type].name);
    this.env.startDuel(first, second, MODES[type].battleType, (err) => {
      for (const w of people) this.pairing.delete(String(w.uid));
      if (err) {
        // The pair goes back to the lobby as after a wait that found nobody.
        this.counters.failedStarts += 1;
        this.log('the duel of a pair did not start: ' + (err.message || err));
        for (const w of people) this.env.push(w, 'onHallTimeout', {});
        return;
      }
      for (const w of people) this.env.push(w, 'onOpponentFound', {});
    });
  }

  timeout(type, entry) {
    const queue = this.queues[type];
    const at = queue.indexOf(entry);
    if (at < 0) return;
    queue.splice(at, 1);
    this.counters.timeouts += 1;
    if (!entry.who.bot) this.env.push(entry.who, 'onHallTimeout', {});
  }

  // Takes the entries of queue type that match out of it; gives how many.
  remove(type, match) {
    const queue = this.queues[type];
    let n = 0;
    for (let i = queue.length - 1; i >= 0; i -= 1) {
      if (!match(queue[i])) continue;
      this.env.clearTimer(queue[i].timer);
      queue.splice(i, 1);
      n += 1;
    }
    return n;
  }

  // A person leaves the queue of type (whether or not in it): {code: 200}.
  leave(type, who, cb) {
    this.counters.leaves += 1;
    if (MODES[type]) this.remove(type, (e) => !e.who.bot && String(e.who.uid) === String(who.uid));
    cb({ code: 200 });
  }

  // A connection closed (sid: its session, else every one of the player's): the player leaves every queue.
  dropped(uid, sid) {
    let n = 0;
    for (const type of Object.keys(this.queues)) {
      n += this.remove(type, (e) => !e.who.bot && String(e.who.uid) === String(uid)
        && (sid === undefined || sid === null || e.who.sid === undefined || String(e.who.sid) === String(sid)));
    }
    if (n) this.counters.dropped += n;
    return n;
  }

  // A simulated player queues in type: paired at once with a person waiting there, else waiting for one.
  // Gives an error text, or null.
  addBot(type) {
    if (!MODES[type]) return 'type is 1 (free), 2 (ladder) or 3 (arena)';
    if (this.queues[type].some((e) => e.who.bot)) return 'a simulated player waits there already';
    this.enqueue(Number(type), { bot: true, uid: BOT_UID });
    return null;
  }

  snapshot() {
    const queues = {};
    for (const [type, q] of Object.entries(this.queues)) {
      queues[MODES[type].name] = q.map((e) => (e.who.bot ? 'bot' : String(e.who.uid)));
    }
    return { queues, pairing: Array.from(this.pairing), timeoutMs: this.env.timeoutMs(),
      counters: Object.assign({}, this.counters) };
  }
}

Hall.MODES = MODES;
Hall.TIMEOUT_MS = TIMEOUT_MS;
Hall.ERR_QUEUED = ERR_QUEUED;
Hall.ERR_IN_DUEL = ERR_IN_DUEL;
Hall.BOT_UID = BOT_UID;
module.exports = Hall;
