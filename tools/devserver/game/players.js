'use strict';
// Per-player game state of the simulated server, kept in memory by the
// back-end process that owns it ("main"). Each area of the game keeps its
// own part of a player under its own name, made on first use from the
// area's start function, so areas never share a record.
//
//   const players = require('../../../../game/players');
//   const cards = players.area(session, 'cards', (uid) => ({ list: startCards(uid) }));
//   players.push(app, session, 'onRemoteUserDeckChanged', { ... });

const states = new Map();

// The uid of a session: the one the connector bound at entry, else the demo player 1.
function uidOf(session) {
  const uid = session && session.uid;
  return uid === undefined || uid === null || uid === '' ? '1' : String(uid);
}

function player(uid) {
  let p = states.get(uid);
  if (!p) {
    p = { uid, areas: {} };
    states.set(uid, p);
  }
  return p;
}

exports.uidOf = uidOf;

// The named area of the session's player, made by start(uid, session) on first use.
exports.area = function (session, name, start) {
  const p = player(uidOf(session));
  if (!(name in p.areas)) p.areas[name] = start(p.uid, session);
  return p.areas[name];
};

// The channel account of a player who logged in with a token of the token
// exchange (set by the connector at entry); none for the demo players that
// enter with a bare uid.
exports.accountOf = function (session) {
  const a = session && typeof session.get === 'function' ? session.get('account') : undefined;
  return a === undefined || a === null || a === '' ? null : String(a);
};

// The kind of player an account of the token exchange was made as ("new" or
// "veteran", decided by the master when the account first logged in).
exports.kindOf = function (session) {
  const k = session && typeof session.get === 'function' ? session.get('kind') : undefined;
  return k === 'veteran' ? 'veteran' : 'new';
};

// Forgets every player (tests start from the demo state again).
exports.reset = function () {
  states.clear();
};

// Pushes body on route to the session's player, when the session is bound to a front-end.
exports.push = function (app, session, route, body) {
  const sid = session && session.frontendId;
  if (!sid) return;
  app.get('channelService').pushMessageByUids(route, body, [{ uid: uidOf(session), sid }], () => {});
};
