'use strict';
// Tutorial progress: per player, the number of steps passed of each guide.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function state(session) {
  return players.area(session, 'guide', () => ({ guides: [] }));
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
  next(null, { code: 200, guide: name, step: entry.step });
};

// What is new on the notice board: a new player has one new announcement, nothing else.
Handler.prototype.hasBoardNewEvent = function (msg, session, next) {
  const b = players.area(session, 'board', () => ({ hasNewMission: false, hasNewActivity: false, hasNewSysAnnounce: true }));
  next(null, Object.assign({ code: 200 }, b));
};
