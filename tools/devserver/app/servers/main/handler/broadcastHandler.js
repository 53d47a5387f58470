'use strict';
// Broadcasts outside any chat: system messages (a banner with the remaining time), card announcements (the hub's
// marquee) and common messages (a message box). The server has no schedule of its own; tests ask for them.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

const PUSHES = {
  system: 'onRemoteSystemMessage',
  card: 'onRemoteNonSystemMessage',
  common: 'remoteCommonMsg',
};

const whole = (v) => (v !== undefined && v !== '' && Number.isInteger(Number(v)) ? Number(v) : null);

// The body of a push of that kind from the query's values, or {error}.
//   system: msg (required), dtime and timeout (ms, optional whole numbers);
//   card: playername (required), cardid and type (required whole numbers);
//   common: msg (required).
// raw=TEXT sends TEXT itself as the body (for tests of a client reading a malformed one).
function bodyOf(kind, q) {
  if (!PUSHES[kind]) return { error: 'kind needs system, card or common' };
  if (q.raw !== undefined) return { body: String(q.raw) };
  if (kind === 'card') {
    if (q.playername === undefined || q.playername === '') return { error: 'playername is required' };
    const cardid = whole(q.cardid);
    const type = whole(q.type === undefined ? 0 : q.type);
    if (cardid === null || type === null) return { error: 'cardid and type need whole numbers' };
    return { body: { playername: String(q.playername), cardid, type } };
  }
  if (q.msg === undefined || q.msg === '') return { error: 'msg is required' };
  const body = { msg: String(q.msg) };
  if (kind === 'system') {
    for (const k of ['dtime', 'timeout']) {
      if (q[k] === undefined) continue;
      if (whole(q[k]) === null) return { error: k + ' needs a whole number of milliseconds' };
      body[k] = whole(q[k]);
    }
  }
  return { body };
}

// The test route's question, asked through the master (game/story.js serve): broadcast (/_test/broadcast?kind=K&...)
// pushes one message to the player by uid -> {status, body: {uid, route, pushed}}; a bad query -> 400 {error}.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const q = t.query || {};
  const kind = q.kind === undefined ? 'system' : String(q.kind);
  const made = bodyOf(kind, q);
  if (made.error) return { status: 400, body: { error: made.error } };
  const fronts = app.getServersByType('connector') || [];
  const session = { uid: String(t.uid), frontendId: fronts.length ? fronts[0].id : undefined };
  if (!session.frontendId) return { status: 503, body: { error: 'no connector to push through' } };
  players.push(app, session, PUSHES[kind], made.body);
  return { status: 200, body: { uid: String(t.uid), route: PUSHES[kind], pushed: made.body } };
}

module.exports.task = task;
module.exports.PUSHES = PUSHES;
