'use strict';
// A player's bounty tasks on the simulated server: the first task handed out once by "getTasks", and the
// knight task (21) that the world map's tutorial publishes. Task 21 is done the first time the player wins
// story level 1-1 after it was published. Its completion opens the client's hero choice, which must not cover
// the battle, so the player hears "complete_daily_task" (once) with the next tutorial step reported after
// that win that is not a battle's own step: back on the chapter map (a new player's "guide_card" there).
const players = require('./players');
const clock = require('./clock');

const DAY_MS = 24 * 3600 * 1000;
const FIRST_TASK = 1;
const KNIGHT_TASK = 21;

function state(session) {
  return players.area(session, 'daily', () => ({ handedOut: false, current: [], nextOrder: 1, knight: null }));
}

function record(t, taskid) {
  const now = clock.now();
  return { taskid, orderid: t.nextOrder++, progress: 0, now: new Date(now).toISOString(),
    deadline: new Date(now + DAY_MS).toISOString() };
}

// The tasks given since the last ask: the first task on the first ask, none later.
function newTasks(session) {
  const t = state(session);
  if (t.handedOut) return [];
  t.handedOut = true;
  const given = [record(t, FIRST_TASK)];
  t.current.push(...given);
  return given;
}

// Task 21, published once: a second publish gives the same record (its progress as it stands).
function publishKnight(session) {
  const t = state(session);
  if (!t.knight) {
    t.knight = { task: record(t, KNIGHT_TASK), done: false };
    t.current.push(t.knight.task);
  }
  return Object.assign({}, t.knight.task);
}

// A won story battle {chapter, level}: task 21, when published and not done, is done by a win of level 1-1;
// its completion waits for takeCompletion. Whether it completed the task.
function winStory(session, story) {
  const t = state(session);
  if (!t.knight || t.knight.done || !story || Number(story.chapter) !== 1 || Number(story.level) !== 1) return false;
  t.knight.done = true;
  t.knight.task.progress = 1;
  t.current = t.current.filter((x) => x !== t.knight.task);
  t.knight.waiting = { taskid: KNIGHT_TASK, orderid: t.knight.task.orderid, coin: 0, diamond: 0, vxticket: 0 };
  return true;
}

// The completion record waiting to be pushed, taken once; else null.
function takeCompletion(session) {
  const t = state(session);
  const record = t.knight && t.knight.waiting;
  if (!record) return null;
  t.knight.waiting = null;
  return record;
}

exports.KNIGHT_TASK = KNIGHT_TASK;
exports.newTasks = newTasks;
exports.publishKnight = publishKnight;
exports.winStory = winStory;
exports.takeCompletion = takeCompletion;
