'use strict';
// The card draw a won story or tower duel grants, and a chapter's draw (game/towerAward.js, game/story.js).
const towerAward = require('../../../../game/towerAward');
const account = require('../../../../game/account');
const players = require('../../../../game/players');
const story = require('../../../../game/story');
const { report } = require('./userAccountHandler');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {code, hasAward}
Handler.prototype.hasAward = function (msg, session, next) {
  next(null, { code: 200, hasAward: towerAward.state(session).hasAward });
};

// {index: 1..3} -> {code, cards: [drawn, entry, entry], diamond: the next draw's cost}; 2002 without the diamonds
Handler.prototype.getAward2 = function (msg, session, next) {
  const reply = towerAward.draw(this.app, session, msg && msg.index);
  if (reply.code === 200) report(session, account.view(session));
  next(null, reply);
};

// {} -> {code, cards: one entry per position, 0 where nothing was drawn}
Handler.prototype.getAwardGetted = function (msg, session, next) {
  next(null, { code: 200, cards: towerAward.drawn(session) });
};

// {} -> {code}: the draw is over, the award gone; a chapter's draw that waited behind it is given now, with the
// push "storyAward" {mapStageId, drawCard: 1} after the reply.
Handler.prototype.completeTowerCardAward = function (msg, session, next) {
  towerAward.complete(session);
  const award = story.offerAward(session);
  next(null, { code: 200 });
  if (award) players.push(this.app, session, 'storyAward', award);
};

// Test helper: {hasAward} makes an award wait (a new one when none does) or takes it away.
Handler.prototype._testSetAward = function (msg, session, next) {
  towerAward.setAward(session, msg && (msg.hasAward === true || msg.hasAward === 'true'));
  next(null, { code: 200, hasAward: towerAward.state(session).hasAward });
};
