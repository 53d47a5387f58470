'use strict';
// The player's ladder standing, kept per player; changes made through the
// test route reach the player as the push "hall.ladderIntroChange".
const players = require('../../../../game/players');
const ladder = require('../../../../game/ladder');
const account = require('../../../../game/account');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

const score = ladder.standing;

// The profile shows the standing's badge and score.
module.exports.standing = score;

// {num?} -> the array of the leading rows {uid, rank, score, level, nickname, headpic, viplevel}; all 150 and
// more without num.
Handler.prototype.getTopPlayers = function (msg, session, next) {
  next(null, ladder.top(session, msg && msg.num));
};

Handler.prototype.getMyScore = function (msg, session, next) {
  next(null, Object.assign({ code: 200 }, score(session)));
};

// Test helper: the given keys are merged into the standing and pushed as they are.
Handler.prototype._testSetScore = function (msg, session, next) {
  const changes = Object.assign({}, msg);
  delete changes.__route__;  // added by the framework
  Object.assign(score(session), changes);
  next(null, Object.assign({ code: 200 }, score(session)));
  players.push(this.app, session, 'hall.ladderIntroChange', changes);
};

// {} -> the rows of the board around the player (five above, the player, five below).
Handler.prototype.getMyNeighbours = function (msg, session, next) {
  next(null, ladder.neighbours(session));
};

// What a season pays by final rank; only the first row carries a card. Served in no particular order: the
// client sorts.
const SEASON_REWARDS = [
  { rank: 10, coin: 30000 },
  { rank: 1, cardid: 2061, diamond: 300 },
  { rank: 2, diamond: 200 },
  { rank: 100, coin: 10000 },
  { rank: 50, coin: 20000 },
  { rank: 500, coin: 5000 },
];

// {} -> the array of season rows {rank, cardid?, diamond?, coin?}.
Handler.prototype.getSeasonRewards = function (msg, session, next) {
  next(null, SEASON_REWARDS.map((r) => Object.assign({}, r)));
};

// --- the ladder lobby ---

// {} -> {code, groupid, dayText}: the faction the ladder names for the day.
Handler.prototype.getDenyGroup = function (msg, session, next) {
  next(null, Object.assign({ code: 200 }, ladder.denyGroup()));
};

// {} -> {code, rewardList: [{id, score, accepted}] ascending, tips: {pic, x, y, cardTips}}.
Handler.prototype.getUserScoreReward = function (msg, session, next) {
  next(null, { code: 200, rewardList: ladder.scoreRewardList(session), tips: ladder.scoreRewardTips() });
};

// {rewardid} -> {code, rewardList, rewardPopInfo} for a reached row not yet taken, the amounts booked on the
// account and pushed; {errcode, errmsg} otherwise.
Handler.prototype.acceptUserScoreReward = function (msg, session, next) {
  const taken = ladder.acceptScoreReward(session, msg && msg.rewardid);
  if (taken.errcode) return next(null, taken);
  const a = account.of(session);
  const changes = {};
  for (const key of Object.keys(taken.reward)) changes[key] = (Number(a[key]) || 0) + taken.reward[key];
  account.pushChange(this.app, session, account.apply(session, changes));
  next(null, { code: 200, rewardList: ladder.scoreRewardList(session), rewardPopInfo: taken.popInfo });
};
