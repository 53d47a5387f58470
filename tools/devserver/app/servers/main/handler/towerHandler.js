'use strict';
// The chapters' towers (game/tower.js): progress, resets and the floors' duels; the card draw a won story or
// tower duel grants, and a chapter's draw (game/towerAward.js, game/story.js).
const towerAward = require('../../../../game/towerAward');
const tower = require('../../../../game/tower');
const account = require('../../../../game/account');
const players = require('../../../../game/players');
const story = require('../../../../game/story');
const singleDuel = require('../../../../game/singleDuel');
const { report } = require('./userAccountHandler');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {towerId} -> {code, progress, mapStageId, power, freeReset, resetNum, cardGroup}; 400 for a chapter without a tower
Handler.prototype.getTowerProgress = function (msg, session, next) {
  next(null, tower.progress(session, msg));
};

// {} -> {code, cost (0 while a free reset is left today), left}
Handler.prototype.towerResetCost = function (msg, session, next) {
  next(null, tower.resetCost(session));
};

// {mapStageId} -> {code}: the tower back to floor 0 and its power emptied; a free reset while any is left today,
// else the diamonds taken (the account push after the reply); 2002 without them.
Handler.prototype.resetOneTowerByDaimand = function (msg, session, next) {
  const r = tower.reset(session, msg);
  next(null, r.result);
  if (r.changes) {
    report(session, account.view(session));
    account.pushChange(this.app, session, r.changes);
  }
};

// {chapterId, levelId: the next floor} -> {code, duelid}: the floor's duel against the computer (battle type 5)
// is made and its energy taken, booked with the account push. Refusals: 2003 too little energy, 2004 not the
// next floor, 2006 every floor passed, 400 a bad request.
Handler.prototype.challengeLevel = function (msg, session, next) {
  const app = this.app;
  const ok = tower.checkChallenge(session, msg);
  if (ok.errcode) return next(null, ok);
  const opts = Object.assign(story.duelOptions(), { battleType: '5', story: { chapter: ok.chapter, level: ok.level,
    hardType: 0, tower: true } });
  singleDuel.create(app, session, opts, (r) => {
    if (r.errcode) return next(null, r);
    const changes = tower.takeEnergy(session);
    report(session, account.view(session));
    account.pushChange(app, session, changes);
    next(null, { code: 200, duelid: r.duelid });
  });
};

// {} -> {}: the day's free resets are renewed when due (game/tower.js does it on every look).
Handler.prototype.checkReset2 = function (msg, session, next) {
  tower.resetCost(session);
  next(null, {});
};

// Test helper: {chapter, progress?, power?, resetNum?} sets them -> {code, tower}.
Handler.prototype._testSetTower = function (msg, session, next) {
  const r = tower.set(session, msg && msg.chapter, msg || {});
  next(null, r.errcode ? r : { code: 200, tower: tower.view(session) });
};

// Test helper: {chapter, delta} or {chapter, empty: true}: the power changes and its push follows the reply.
Handler.prototype._testTowerPower = function (msg, session, next) {
  const r = tower.changePower(session, msg && msg.chapter, msg || {});
  if (r.errcode) return next(null, r);
  next(null, { code: 200, route: r.route, body: r.body });
  players.push(this.app, session, r.route, r.body);
};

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

// The test routes, asked through the master (game/story.js serve) for a player by uid:
//   tower (/_test/tower): the towers the player touched; towerSet (/_test/tower/set?chapter=C&progress=P&power=W
//   &resetNum=N): set; towerPower (/_test/tower/power?chapter=C&delta=D or &empty=1): the power changes and is
//   pushed. Each answers {uid, tower}; a bad value -> HTTP 400 {error}.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const fronts = app.getServersByType('connector') || [];
  const session = { uid: String(t.uid), frontendId: fronts.length ? fronts[0].id : undefined };
  const q = t.query || {};
  if (t.kind === 'towerSet') {
    const r = tower.set(session, q.chapter, q);
    if (r.errcode) return { status: 400, body: { error: r.errmsg } };
  } else if (t.kind === 'towerPower') {
    const r = tower.changePower(session, q.chapter, { delta: q.delta, empty: q.empty === '1' || q.empty === 'true' });
    if (r.errcode) return { status: 400, body: { error: r.errmsg } };
    if (!session.frontendId) return { status: 503, body: { error: 'no connector to push through' } };
    players.push(app, session, r.route, r.body);
  } else if (t.kind !== 'tower') {
    return { status: 400, body: { error: 'unknown task' } };
  }
  return { status: 200, body: { uid: String(t.uid), tower: tower.view(session) } };
}

module.exports.task = task;
