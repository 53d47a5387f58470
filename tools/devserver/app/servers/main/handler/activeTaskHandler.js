'use strict';
// Activity tasks: the day's set is made on the first ask. The hub asks whether
// a reward waits and whether the free energy of noon (12:00-14:00) or of the
// evening (18:00-20:00, the back-end's local hours) can be taken now.
const players = require('../../../../game/players');
const clock = require('../../../../game/clock');

const NOON = [12, 14];
const NIGHT = [18, 20];

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function tasks(session) {
  return players.area(session, 'activeTasks', () => ({ inits: 0, completed: [], noonTaken: null, nightTaken: null }));
}

const dayOf = (ms) => new Date(ms).toDateString();
const within = (hour, [from, to]) => hour >= from && hour < to;

Handler.prototype.initTasks = function (msg, session, next) {
  tasks(session).inits += 1;
  next(null, { code: 200 });
};

// {} -> {hasAward, hasFreeEnergy {serverTime (ISO 8601 UTC), hasNoonChance, hasNightChance, isNoonGetted, isNightGetted}}
Handler.prototype.checkAward = function (msg, session, next) {
  const t = tasks(session);
  const now = clock.now();
  const hour = new Date(now).getHours();
  const today = dayOf(now);
  const isNoonGetted = t.noonTaken === today;
  const isNightGetted = t.nightTaken === today;
  next(null, {
    code: 200,
    hasAward: t.completed.some((c) => !c.claimed),
    hasFreeEnergy: {
      serverTime: new Date(now).toISOString(),
      hasNoonChance: within(hour, NOON) && !isNoonGetted,
      hasNightChance: within(hour, NIGHT) && !isNightGetted,
      isNoonGetted,
      isNightGetted,
    },
  });
};

// Test helper: {taskid} completed; its reward waits; the player hears "complete_active_task" {taskid}.
Handler.prototype._testCompleteTask = function (msg, session, next) {
  const taskid = Number(msg && msg.taskid);
  if (!Number.isInteger(taskid) || taskid <= 0) return next(null, { errcode: 400, errmsg: 'taskid missing' });
  tasks(session).completed.push({ taskid, claimed: false });
  next(null, { code: 200 });
  players.push(this.app, session, 'complete_active_task', { taskid });
};

// Test helper: {noon?: true, night?: true} the free energy of that time taken today;
// {claimAll: true} every reward claimed. Then "event_check_award" tells the player to look again.
Handler.prototype._testTakeAwards = function (msg, session, next) {
  const t = tasks(session);
  const today = dayOf(clock.now());
  if (msg && msg.noon) t.noonTaken = today;
  if (msg && msg.night) t.nightTaken = today;
  if (msg && msg.claimAll) for (const c of t.completed) c.claimed = true;
  next(null, { code: 200 });
  players.push(this.app, session, 'event_check_award', {});
};
