'use strict';
// The ladder board of the simulated server: 150 simulated players ranked with the real players by score. A real
// player's standing lives in the player's "ladder" area; its rank is its place on the board, counted anew on
// every read, so a score change moves it at once. Ties keep the simulated player above the real one, then the
// lower uid above.
const players = require('./players');
const account = require('./account');

const BOT_COUNT = 150;
const BOT_UID = 800001;
const BOT_TOP = 3000;
const BOT_STEP = 15;
const HEADS = ['card_head_1011.png', 'card_head_1012.png', 'card_head_1013.png', 'card_head_1014.png',
  'card_head_1015.png', 'card_head_1021.png', 'card_head_1022.png', 'card_head_1031.png'];

const bots = [];
for (let i = 0; i < BOT_COUNT; i += 1) {
  bots.push({ uid: BOT_UID + i, score: BOT_TOP - BOT_STEP * i, level: 60 - Math.floor(i / 3), nickname: '天梯' + (i + 1),
    headpic: HEADS[i % HEADS.length], viplevel: i % 4 });
}

// Real players seen on the ladder: uid -> the session last seen (its account and standing are read through it).
const seen = new Map();

function start() {
  return { score: 1000, rank: 0, ladderBadge: 1, wintimes: 0, losetimes: 0 };
}

function rowOf(uid, session) {
  const s = players.area(session, 'ladder', start);
  const a = account.of(session) || {};
  return { uid: Number(uid) || uid, score: Number(s.score) || 0, level: Number(a.level) || 1,
    nickname: a.nickname || '', headpic: a.headpic || 'card_head_1021.png', viplevel: Number(a.viplevel) || 0 };
}

// Every row of the board in rank order, ranks written in.
function board() {
  const rows = bots.map((b) => Object.assign({ bot: true }, b));
  for (const [uid, session] of seen) rows.push(rowOf(uid, session));
  rows.sort((x, y) => (y.score - x.score) || ((y.bot ? 1 : 0) - (x.bot ? 1 : 0)) || (Number(x.uid) - Number(y.uid)));
  return rows.map((r, i) => {
    const row = Object.assign({}, r, { rank: i + 1 });
    delete row.bot;
    return row;
  });
}

// The session's standing, its rank its place on the board now.
function standing(session) {
  const uid = players.uidOf(session);
  seen.set(uid, session);
  const s = players.area(session, 'ladder', start);
  const own = board().find((r) => String(r.uid) === uid);
  s.rank = own ? own.rank : 0;
  return s;
}

// The first num rows (all of them without a count).
function top(session, num) {
  standing(session);
  const rows = board();
  const n = Number(num);
  return Number.isInteger(n) && n > 0 ? rows.slice(0, n) : rows;
}

// The rows around the session's player: span above, the player, span below.
function neighbours(session, span = 5) {
  standing(session);
  const rows = board();
  const at = rows.findIndex((r) => String(r.uid) === players.uidOf(session));
  if (at < 0) return [];
  return rows.slice(Math.max(0, at - span), at + span + 1);
}

// Forgets the real players (tests start again).
function reset() {
  seen.clear();
}

exports.BOT_COUNT = BOT_COUNT;
exports.standing = standing;
exports.board = board;
exports.top = top;
exports.neighbours = neighbours;
exports.reset = reset;
