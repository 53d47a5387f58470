'use strict';
// The training course: six scripted duels "0-1-0" to "0-6-0" of battle type 7. A level is open once the one
// before it is won, which the client records as the guide step "guide_prelude_<n>_1" when it hears the push
// "storyGuideNewLevel" {data: {levelid}} that a won training duel sends; level 1 is always open. The course keeps
// no progress of its own: it lives in the player's guides (main.guideHandler).
const account = require('./account');

const LEVELS = 6;
const BATTLE_TYPE = 7;
// A training duel costs a little energy, so a player who has spent it all is told to wait.
const ENERGY_COST = 2;
const ERR_BAD_REQUEST = 400;
const ERR_NO_ENERGY = 2003;
const ERR_NOT_OPEN = 2004;

const endStep = (n) => 'guide_prelude_' + n + '_1';

// A whole number of a request (a number or a numeric text), or NaN.
function whole(v) {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  return Number.isInteger(n) ? n : NaN;
}

// {levelId} -> {levelid} when the duel may start, else {errcode, errmsg}. stepOf(name) gives the player's
// passed steps of a guide.
function checkChallenge(session, msg, stepOf) {
  const levelid = whole(msg && msg.levelId);
  if (!(levelid >= 1 && levelid <= LEVELS)) return { errcode: ERR_BAD_REQUEST, errmsg: '训练关卡无效' };
  if (levelid > 1 && !(stepOf(endStep(levelid - 1)) >= 1)) {
    return { errcode: ERR_NOT_OPEN, errmsg: '请先完成上一个训练' };
  }
  if ((Number(account.of(session).energy) || 0) < ENERGY_COST) return { errcode: ERR_NO_ENERGY, errmsg: '体力不足' };
  return { levelid };
}

// The duel's level as the duels carry a story level: chapter 0, the level, difficulty 0 ("0-N-0").
const duelLevel = (levelid) => ({ chapter: 0, level: levelid, hardType: 0 });
const isTraining = (story) => !!story && Number(story.chapter) === 0 && Number(story.hardType) === 0 &&
  Number(story.level) >= 1 && Number(story.level) <= LEVELS;

// The energy of one training duel: the changed keys, for the account push.
function takeEnergy(session) {
  const a = account.of(session);
  return account.apply(session, { energy: Math.max(0, (Number(a.energy) || 0) - ENERGY_COST) });
}

// The push of a won training duel, sent on every win: the client passes the level's end step only once.
const winPush = (story) => ['storyGuideNewLevel', { data: { levelid: Number(story.level) } }];

exports.LEVELS = LEVELS;
exports.BATTLE_TYPE = BATTLE_TYPE;
exports.ENERGY_COST = ENERGY_COST;
exports.ERR_NO_ENERGY = ERR_NO_ENERGY;
exports.ERR_NOT_OPEN = ERR_NOT_OPEN;
exports.checkChallenge = checkChallenge;
exports.duelLevel = duelLevel;
exports.isTraining = isTraining;
exports.takeEnergy = takeEnergy;
exports.winPush = winPush;
