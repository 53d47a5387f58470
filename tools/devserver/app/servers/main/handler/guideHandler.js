'use strict';
// Tutorial progress: per player, the number of steps passed of each guide.
const players = require('../../../../game/players');
const role = require('../../../../game/role');
const veteran = require('../../../../game/veteran');
const shared = require('../../../../game/shared');
const achievements = require('../../../../game/achievements');
const collection = require('../../../../game/collection');
const daily = require('../../../../game/daily');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// A player past the tutorial starts with the start-up guides passed.
function state(session) {
  return players.area(session, 'guide', () => ({
    guides: role.of(session).veteran ? veteran.GUIDES.map((g) => Object.assign({}, g)) : [],
  }));
}

Handler.prototype.getGuideInfo = function (msg, session, next) {
  const s = state(session);
  next(null, { code: 200, guides: s.guides.map((g) => ({ guideName: g.guideName, step: g.step })) });
};

// One more step of the guide passed.
Handler.prototype.overGuide = function (msg, session, next) {
  const name = msg && msg.guide;
  if (typeof name !== 'string' || name === '') {
    next(null, { errcode: 400, errmsg: '引导名称无效' });
    return;
  }
  const s = state(session);
  let entry = s.guides.find((g) => g.guideName === name);
  if (!entry) {
    entry = { guideName: name, step: 0 };
    s.guides.push(entry);
  }
  entry.step += 1;
  // The master keeps each player's guides for the tests' HTTP look (/_test/guides).
  const guides = {};
  for (const g of s.guides) guides[g.guideName] = g.step;
  shared.call('reportGuides', { uid: players.uidOf(session), guides }, () => {});
  next(null, { code: 200, guide: name, step: entry.step });
  // The knight task done by a battle is told with the first step after it that is no battle's own step
  // ("battle1-1-1" comes while the battle's card draw shows), so on the chapter map.
  const done = name.startsWith('battle') ? null : daily.takeCompletion(session);
  if (done) players.push(this.app, session, 'complete_daily_task', done);
};

// What is new on the notice board: a new player has one new announcement, nothing else.
Handler.prototype.hasBoardNewEvent = function (msg, session, next) {
  const b = players.area(session, 'board', () => ({ hasNewMission: false, hasNewActivity: false, hasNewSysAnnounce: true }));
  next(null, Object.assign({ code: 200 }, b));
};

// Achievements: whether a reward waits, for the hub menu's red dot.
Handler.prototype.hasMenuNewEvent = function (msg, session, next) {
  next(null, { code: 200, hasNewAch: achievements.of(session).hasNewAch });
};

// Test helper: {achievementId} unlocks it; the reward waits and the player hears "onAchievementUnlocked".
Handler.prototype._testUnlockAchievement = function (msg, session, next) {
  const id = Number(msg && msg.achievementId);
  if (!Number.isInteger(id) || id <= 0) return next(null, { errcode: 400, errmsg: 'achievementId missing' });
  achievements.unlock(session, id);
  next(null, { code: 200, hasNewAch: true });
  players.push(this.app, session, 'onAchievementUnlocked', { achievementId: id });
};

// Test helper: {hasNewAch: false} as after the reward was taken.
Handler.prototype._testTakeAchievementReward = function (msg, session, next) {
  achievements.takeRewards(session);
  next(null, { code: 200, hasNewAch: false });
};

// The heroes the tutorial's hero choice offers: cards of the demo card table, in this order.
const HERO_OFFERS = [
  { cardid: 2051, desc: '山岳守卫：坚如磐石，替全军挡下正面的冲击。' },
  { cardid: 2061, desc: '圣光祭司：以圣光守护同伴，战斗中为全军恢复士气。' },
  { cardid: 2071, desc: '暗影刺客：行踪飘忽，擅长突袭敌方后排。' },
];

function heroChoice(session) {
  return players.area(session, 'heroChoice', () => ({ chosen: null }));
}

// {} -> {code, heroList: [{cardid, desc}]}
Handler.prototype.getHeroList = function (msg, session, next) {
  next(null, { code: 200, heroList: HERO_OFFERS.map((o) => Object.assign({}, o)) });
};

// {cardid} -> {code, card: the owned-card item}: the offered card joins the player's cards, once; an id not
// offered, or a second choice -> {err_msg}.
Handler.prototype.chooseHero = function (msg, session, next) {
  const id = Number(msg && msg.cardid);
  const h = heroChoice(session);
  if (h.chosen !== null) return next(null, { err_msg: '你已经选择过英雄了' });
  if (!HERO_OFFERS.some((o) => o.cardid === id)) return next(null, { err_msg: '没有这个英雄可以选择' });
  const card = collection.addCard(session, id, this.app);
  if (!card) return next(null, { err_msg: '没有这个英雄可以选择' });
  h.chosen = id;
  next(null, { code: 200, card });
};

// The test route /_test/guides/set?name=G&step=N: the player's passed steps of that guide become N.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const q = t.query || {};
  const step = Number(q.step);
  if (typeof q.name !== 'string' || q.name === '' || !Number.isInteger(step) || step < 0) {
    return { status: 400, body: { error: 'name and a whole step are needed' } };
  }
  const s = state({ uid: String(t.uid) });
  let entry = s.guides.find((g) => g.guideName === q.name);
  if (!entry) {
    entry = { guideName: q.name, step: 0 };
    s.guides.push(entry);
  }
  entry.step = step;
  const guides = {};
  for (const g of s.guides) guides[g.guideName] = g.step;
  shared.call('reportGuides', { uid: String(t.uid), guides }, () => {});
  return { status: 200, body: { uid: String(t.uid), guides } };
}

module.exports.task = task;
// The steps the player has passed of a guide (0 when never started), for the routes that depend on them.
module.exports.stepOf = (session, name) => {
  const entry = state(session).guides.find((g) => g.guideName === name);
  return entry ? entry.step : 0;
};
