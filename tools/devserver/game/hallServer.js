'use strict';
// The hall back-end's one hall (game/hall.js), wired to Pomelo: pushes through the channel service, the duel
// through the battle back-end, and the master's settings and test questions taken by a poll.
const Hall = require('./hall');
const shared = require('./shared');

let hall = null;
let timeoutMs = Hall.TIMEOUT_MS;

function firstServer(app, type) {
  const list = app.getServersByType(type) || [];
  return list.length ? list[0].id : null;
}

function make(app) {
  return new Hall({
    setTimer: (fn, ms) => setTimeout(fn, ms),
    clearTimer: (h) => clearTimeout(h),
    timeoutMs: () => timeoutMs,
    push: (who, route, body) => {
      if (!who.frontendId) return;
      app.get('channelService').pushMessageByUids(route, body, [{ uid: String(who.uid), sid: who.frontendId }],
        () => {});
    },
    inDuel: (uid, cb) => {
      const battle = firstServer(app, 'battle');
      if (!battle) return cb(false);
      app.rpc.battle.duelRemote.running.toServer(battle, String(uid), (err, running) => cb(!err && !!running));
    },
    startDuel: (first, second, battleType, cb) => {
      const battle = firstServer(app, 'battle');
      if (!battle) return cb(new Error('no battle back-end'));
      const strip = (w) => (w.bot ? { bot: true, uid: w.uid }
        : { uid: String(w.uid), account: w.account || undefined, kind: w.kind || undefined, frontendId: w.frontendId });
      app.rpc.battle.duelRemote.createPair.toServer(battle, strip(first), strip(second), { battleType },
        (err, r) => cb(err || !r ? (err || new Error('no reply')) : (r.error ? new Error(r.error) : null)));
    },
    log: (text) => console.error('devserver: ' + text),
  });
}

// The master's test questions: {kind: 'bot', query: {type}} and {kind: 'state'}.
function task(t) {
  if (t.kind === 'bot') {
    const error = hall.addBot(Number(t.query && t.query.type));
    if (error) return { status: error.startsWith('type') ? 400 : 409, body: { error } };
    return { status: 200, body: hall.snapshot() };
  }
  if (t.kind === 'state') return { status: 200, body: hall.snapshot() };
  return { status: 400, body: { error: 'unknown task' } };
}

function poll() {
  let asking = false;
  setInterval(() => {
    if (asking) return;
    asking = true;
    shared.call('hallTasks', {}, (err, r) => {
      asking = false;
      if (err || !r) return;
      // The settings first: a question asked after a change is answered under it.
      const ms = Number(r.settings && r.settings.timeoutMs);
      timeoutMs = ms > 0 ? ms : Hall.TIMEOUT_MS;
      for (const t of Array.isArray(r.tasks) ? r.tasks : []) {
        const answer = task(t);
        shared.call('battleAnswer', { id: t.id, status: answer.status, body: answer.body }, () => {});
      }
    });
  }, 100).unref();
}

// The hall of the hall back-end (made, and its poll started, on first use). Other servers load the hall's remote
// to learn its methods: they must not take the master's questions.
exports.of = function (app) {
  if (!hall) {
    hall = make(app);
    if (app.getServerType() === 'hall') poll();
  }
  return hall;
};
