'use strict';
// Story progress: per player, one record per reached level, ordered by chapter and level (game/story.js).
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const story = require('../../../../game/story');
const singleDuel = require('../../../../game/singleDuel');
const training = require('../../../../game/training');
const trainingLevels = require('../../../../game/trainingLevels');
const guides = require('./guideHandler');
const { report } = require('./userAccountHandler');

module.exports = function (app) {
  story.serve(app);
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {code, progress: [{mapStageId, stageLevelId, passHardType, isFirstLoad}]}
Handler.prototype.getProgress = function (msg, session, next) {
  next(null, { code: 200, progress: story.progress(session) });
};

// {chapterId, levelId} -> {code}: the level's drama has been seen; a level not reached is refused.
Handler.prototype.firstLoadOver = function (msg, session, next) {
  next(null, story.firstLoadOver(session, msg));
};

// {chapterId, levelId, hardType} -> {code, duelid}: the story duel is made (battle type 1, the level carried by
// the duel so that its end raises the progress) and the level's energy taken, booked with the account push.
// Refusals: 2003 too little energy, 2004 a level not reached, 2005 a difficulty not open, 400 a bad request.
Handler.prototype.challenge = function (msg, session, next) {
  const app = this.app;
  const ok = story.checkChallenge(session, msg);
  if (ok.errcode) return next(null, ok);
  const level = { chapter: ok.chapter, level: ok.level, hardType: ok.hardType };
  const opts = Object.assign(story.duelOptions(), story.tutorialDuel(level), { story: level });
  singleDuel.create(app, session, opts, (r) => {
    if (r.errcode) return next(null, r);
    // The duel exists: its energy is spent.
    const changes = story.takeEnergy(session);
    report(session, account.view(session));
    account.pushChange(app, session, changes);
    next(null, { code: 200, duelid: r.duelid });
  });
};

// {levelId: 1..6} -> {code, duelid}: the training duel "0-<levelId>-0" is made (battle type 7, its level carried by
// the duel so that a win sends "storyGuideNewLevel") and its energy taken, booked with the account push.
// Refusals: 2003 too little energy, 2004 the level before not won yet, 400 a bad level (game/training.js).
Handler.prototype.challengeGuide = function (msg, session, next) {
  const app = this.app;
  const ok = training.checkChallenge(session, msg, (name) => guides.stepOf(session, name));
  if (ok.errcode) return next(null, ok);
  const opts = Object.assign(story.duelOptions(), trainingLevels.options('0-' + ok.levelid + '-0'),
    { battleType: String(training.BATTLE_TYPE), story: training.duelLevel(ok.levelid) });
  singleDuel.create(app, session, opts, (r) => {
    if (r.errcode) return next(null, r);
    const changes = training.takeEnergy(session);
    report(session, account.view(session));
    account.pushChange(app, session, changes);
    next(null, { code: 200, duelid: r.duelid });
  });
};

// Test helper: {progress: [records]} replaces the player's progress (chapters and levels from 1 without gaps).
Handler.prototype._testSetProgress = function (msg, session, next) {
  next(null, story.setProgress(session, msg && msg.progress));
};

// The daily map award: granted once per day (local date of the server); the reply says whether it came now.
Handler.prototype.getDailyAward = function (msg, session, next) {
  const s = players.area(session, 'dailyAward', () => ({ lastDay: null, coin: 100 }));
  const today = new Date().toDateString();
  const granted = s.lastDay !== today;
  s.lastDay = today;
  next(null, { code: 200, granted, award: granted ? { coin: s.coin } : null });
};
