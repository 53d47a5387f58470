'use strict';
// The chapters' towers of a player: per chapter the floors passed and the tower's power; per player the free
// resets used today (a day of the back-end clock, game/clock.js). A floor is fought as a duel against the
// computer of battle type 5 (game/singleDuel.js); its win raises the progress by one and is pushed as
// "towerNewLevel". A reset takes the tower back to floor 0: free while resets are left today, else for diamonds.
const players = require('./players');
const account = require('./account');
const tables = require('./tables');
const clock = require('./clock');

const FREE_RESETS = 3;
const RESET_COST = 50;
// The energy one tower floor costs.
const ENERGY_COST = 6;
// The card groups (factions) a chapter's tower shows: two of the four, by chapter.
const GROUPS = 4;

const ERR_BAD_REQUEST = 400;
const ERR_NO_DIAMOND = 2002;
const ERR_NO_ENERGY = 2003;
const ERR_NOT_REACHED = 2004;
const ERR_ALL_PASSED = 2006;

// A whole number of a request, or NaN.
function whole(v) {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  return Number.isInteger(n) ? n : NaN;
}

// A chapter's floors, counted as the client counts them: the story ids holding "<chapter>_0_".
function floors(chapter) {
  const mark = chapter + '_0_';
  return (tables.get('story') || []).filter((r) => String(r.id).includes(mark)).length;
}

// The local day of the back-end clock.
const today = () => new Date(clock.now()).toDateString();

function state(session) {
  const s = players.area(session, 'tower', () => ({ chapters: {}, day: today(), resetNum: 0 }));
  // The free resets renew with each new day.
  if (s.day !== today()) {
    s.day = today();
    s.resetNum = 0;
  }
  return s;
}

function chapterOf(s, chapter) {
  if (!s.chapters[chapter]) s.chapters[chapter] = { progress: 0, power: 0 };
  return s.chapters[chapter];
}

function groupsOf(chapter) {
  return [((chapter - 1) % GROUPS) + 1, (chapter % GROUPS) + 1];
}

// {towerId} or {mapStageId} of a request -> {chapter} of a chapter with a tower, or {errcode, errmsg}.
function towerOf(v) {
  const chapter = whole(v);
  if (!(chapter >= 1) || floors(chapter) === 0) return { errcode: ERR_BAD_REQUEST, errmsg: '没有这座塔' };
  return { chapter };
}

// {towerId} -> the progress record.
function progress(session, msg) {
  const t = towerOf(msg && msg.towerId);
  if (t.errcode) return t;
  const s = state(session);
  const c = chapterOf(s, t.chapter);
  return { code: 200, progress: c.progress, mapStageId: t.chapter, power: c.power, freeReset: FREE_RESETS,
    resetNum: s.resetNum, cardGroup: groupsOf(t.chapter) };
}

// {} -> {code, cost: diamonds of the next reset (0 while a free one is left), left: free resets left today}
function resetCost(session) {
  const s = state(session);
  const left = Math.max(0, FREE_RESETS - s.resetNum);
  return { code: 200, cost: left > 0 ? 0 : RESET_COST, left };
}

// {mapStageId} -> {result: {code}, changes: the account keys changed (diamonds) or null}
function reset(session, msg) {
  const t = towerOf(msg && msg.mapStageId);
  if (t.errcode) return { result: t, changes: null };
  const s = state(session);
  let changes = null;
  if (s.resetNum < FREE_RESETS) {
    s.resetNum += 1;
  } else {
    const a = account.of(session);
    const diamond = Number(a.diamond) || 0;
    if (diamond < RESET_COST) return { result: { errcode: ERR_NO_DIAMOND, errmsg: '晶钻不足' }, changes: null };
    changes = account.apply(session, { diamond: diamond - RESET_COST });
  }
  const c = chapterOf(s, t.chapter);
  c.progress = 0;
  c.power = 0;
  return { result: { code: 200 }, changes };
}

// {chapterId, levelId} -> {chapter, level} when the floor may be fought (the energy is not taken here), else
// {errcode, errmsg}: only the next floor, none past the last, and enough energy.
function checkChallenge(session, msg) {
  const t = towerOf(msg && msg.chapterId);
  if (t.errcode) return t;
  const level = whole(msg.levelId);
  if (!(level >= 1)) return { errcode: ERR_BAD_REQUEST, errmsg: '楼层无效' };
  const c = chapterOf(state(session), t.chapter);
  if (c.progress >= floors(t.chapter)) return { errcode: ERR_ALL_PASSED, errmsg: '已通过全部楼层，请重置' };
  if (level !== c.progress + 1) return { errcode: ERR_NOT_REACHED, errmsg: '该层尚未开放' };
  if ((Number(account.of(session).energy) || 0) < ENERGY_COST) return { errcode: ERR_NO_ENERGY, errmsg: '体力不足' };
  return { chapter: t.chapter, level };
}

// The energy of one floor: the changed keys, for the account push.
function takeEnergy(session) {
  const a = account.of(session);
  return account.apply(session, { energy: Math.max(0, (Number(a.energy) || 0) - ENERGY_COST) });
}

// A won floor {chapter, level}: the "towerNewLevel" body when it raised the progress, else null.
function win(session, floor) {
  const chapter = whole(floor && floor.chapter);
  const level = whole(floor && floor.level);
  if (!(chapter >= 1)) return null;
  const c = chapterOf(state(session), chapter);
  if (level !== c.progress + 1 || c.progress >= floors(chapter)) return null;
  c.progress += 1;
  return { data: { progress: c.progress, mapStageId: chapter } };
}

// Test helper: the power of a chapter's tower changed by delta, or emptied -> {route, body} to push, or {errcode}.
function changePower(session, chapter, opts) {
  const t = towerOf(chapter);
  if (t.errcode) return t;
  const c = chapterOf(state(session), t.chapter);
  if (opts.empty) {
    c.power = 0;
    return { route: 'tower_power_empty', body: {} };
  }
  const delta = whole(opts.delta);
  if (Number.isNaN(delta)) return { errcode: ERR_BAD_REQUEST, errmsg: 'delta needs a whole number' };
  c.power += delta;
  return { route: 'tower_power_add', body: { data: { delta } } };
}

// Test helper: a chapter's progress and power, and the resets used today, set.
function set(session, chapter, opts) {
  const t = towerOf(chapter);
  if (t.errcode) return t;
  const s = state(session);
  const c = chapterOf(s, t.chapter);
  for (const [key, obj] of [['progress', c], ['power', c], ['resetNum', s]]) {
    if (opts[key] === undefined) continue;
    const n = whole(opts[key]);
    if (!(n >= 0) || (key === 'progress' && n > floors(t.chapter))) {
      return { errcode: ERR_BAD_REQUEST, errmsg: key + ' needs a whole number of 0 or more (progress up to the floors)' };
    }
    obj[key] = n;
  }
  return { code: 200 };
}

// What the test routes read: every tower the player has touched, the resets used today.
function view(session) {
  const s = state(session);
  const chapters = {};
  for (const [k, c] of Object.entries(s.chapters)) chapters[k] = Object.assign({ floors: floors(Number(k)) }, c);
  return { day: s.day, resetNum: s.resetNum, freeReset: FREE_RESETS, chapters };
}

exports.FREE_RESETS = FREE_RESETS;
exports.RESET_COST = RESET_COST;
exports.ENERGY_COST = ENERGY_COST;
exports.ERR_NO_DIAMOND = ERR_NO_DIAMOND;
exports.ERR_NO_ENERGY = ERR_NO_ENERGY;
exports.ERR_NOT_REACHED = ERR_NOT_REACHED;
exports.ERR_ALL_PASSED = ERR_ALL_PASSED;
exports.floors = floors;
exports.progress = progress;
exports.resetCost = resetCost;
exports.reset = reset;
exports.checkChallenge = checkChallenge;
exports.takeEnergy = takeEnergy;
exports.win = win;
exports.changePower = changePower;
exports.set = set;
exports.view = view;
