'use strict';
// The ladder board of the simulated server: 150 simulated players ranked with the real players by score. A real
// player's standing lives in the player's "ladder" area; its rank is its place on the board, counted anew on
// every read, so a score change moves it at once. Ties keep the simulated player above the real one, then the
// lower uid above.
const players = require('./players');
const account = require('./account');
const clock = require('./clock');

const BOT_COUNT = 150;
const BOT_UID = 800001;
const BOT_TOP = 3000;
const BOT_STEP = 15;
// Ladder fights a day.
const TIMES_TOTAL = 10;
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
  return { score: 1000, rank: 0, ladderBadge: 11, wintimes: 0, losetimes: 0, times: { num: 0, total: TIMES_TOTAL } };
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

// --- the lobby's deny group and score rewards ---

// The faction the ladder names for the day: one of the four, turning by day of the year.
function denyGroup(now = clock.now()) {
  const day = Math.floor(now / 86400000);
  const groupid = (day % 4) + 1;
  return { groupid, dayText: '今日禁用阵营：' + ['圣殿', '炎族', '雷盟', '荒野'][groupid - 1] };
}

// The four score rewards, ascending; "accepted" once taken.
const SCORE_REWARDS = [
  { id: 1, score: 100, reward: { coin: 5000 } },
  { id: 2, score: 300, reward: { coin: 10000 } },
  { id: 3, score: 600, reward: { diamond: 20 } },
  { id: 4, score: 1000, reward: { coin: 20000, diamond: 50 } },
];

// The picture of the tips overlay, placed on the stage, and the card rectangles over it (stage units).
const REWARD_TIPS = { pic: 'ladder_reward_tips.png', x: 180, y: 110,
  cardTips: [{ x: 230, y: 250, weight: 120, height: 170, cardid: 2051 },
    { x: 420, y: 250, weight: 120, height: 170, cardid: 2061 },
    { x: 610, y: 250, weight: 120, height: 170, cardid: 2071 }] };

function taken(session) {
  const s = players.area(session, 'ladder', start);
  if (!Array.isArray(s.acceptedRewards)) s.acceptedRewards = [];
  return s.acceptedRewards;
}

// The rows as the lobby reads them {id, score, accepted}.
function scoreRewardList(session) {
  const got = taken(session);
  return SCORE_REWARDS.map((r) => ({ id: r.id, score: r.score, accepted: got.includes(r.id) }));
}

function scoreRewardTips() {
  return JSON.parse(JSON.stringify(REWARD_TIPS));
}

// Takes a reached, not yet taken row: {row, popInfo} with the amounts to book, or {errcode, errmsg}.
function acceptScoreReward(session, rewardid) {
  const row = SCORE_REWARDS.find((r) => String(r.id) === String(rewardid));
  if (!row) return { errcode: 404, errmsg: '没有这个奖励' };
  if (taken(session).includes(row.id)) return { errcode: 409, errmsg: '奖励已经领取过了' };
  if ((Number(standing(session).score) || 0) < row.score) return { errcode: 403, errmsg: '积分不足，不能领取' };
  taken(session).push(row.id);
  const popInfo = Object.keys(row.reward).map((name) => ({ name, value: row.reward[name] }));
  return { reward: Object.assign({}, row.reward), popInfo };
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
exports.TIMES_TOTAL = TIMES_TOTAL;
exports.denyGroup = denyGroup;
exports.scoreRewardList = scoreRewardList;
exports.scoreRewardTips = scoreRewardTips;
exports.acceptScoreReward = acceptScoreReward;
