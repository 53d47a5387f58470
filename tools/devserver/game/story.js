'use strict';
// The story campaign of a player: one record per reached level, in chapter and
// level order, as "main.storyHandler.getProgress" answers it. A level is
// reached when the one before it is passed for the first time; a chapter's last
// level opens level 1 of the next chapter when the story table has one. Passing
// a chapter's last level for the first time earns the chapter's card draw, given
// once no other draw waits (game/towerAward.js).
const players = require('./players');
const account = require('./account');
const tables = require('./tables');
const towerAward = require('./towerAward');

// The energy one story battle costs (the story table carries no cost of its own).
const ENERGY_COST = 6;
// Below this player level every difficulty of a reached level is open, as the client enables them.
const FREE_DIFFICULTY_LEVEL = 7;
const DIFFICULTIES = 3;

const ERR_BAD_REQUEST = 400;
const ERR_NO_ENERGY = 2003;
const ERR_NOT_REACHED = 2004;
const ERR_DIFFICULTY_LOCKED = 2005;

const ids = () => new Set((tables.get('story') || []).map((r) => String(r.id)));

// A chapter's level count, counted as the client counts it: the chapter's rows of the form
// chapter_level_difficulty (level one or two digits), less its tower floors (level 0), in threes rounded up.
function levelCount(chapter) {
  const pattern = new RegExp('^' + chapter + '_([0-9]{1,2})_[0-9]$');
  let rows = 0;
  for (const id of ids()) {
    const m = pattern.exec(id);
    if (m && Number(m[1]) !== 0) rows += 1;
  }
  return Math.ceil(rows / DIFFICULTIES);
}

// Whether the story table has the level (its row of difficulty 1).
function hasLevel(chapter, level) {
  return ids().has(chapter + '_' + level + '_1');
}

function record(chapter, level) {
  return { mapStageId: chapter, stageLevelId: level, passHardType: 0, isFirstLoad: 0 };
}

// Every player, new or past the tutorial, starts at chapter 1, level 1, before its drama.
function state(session) {
  return players.area(session, 'story', () => ({ progress: [record(1, 1)], awards: [] }));
}

const byPlace = (a, b) => a.mapStageId - b.mapStageId || a.stageLevelId - b.stageLevelId;

function find(s, chapter, level) {
  return s.progress.find((r) => r.mapStageId === chapter && r.stageLevelId === level) || null;
}

// The progress as the client gets it: copies, in chapter and level order.
function progress(session) {
  return state(session).progress.map((r) => Object.assign({}, r));
}

// A whole number of a request, or NaN.
function whole(v) {
  const n = typeof v === 'string' && v.trim() !== '' ? Number(v) : v;
  return Number.isInteger(n) ? n : NaN;
}

// {chapterId, levelId} of a request -> {chapter, level, rec} or {errcode, errmsg}.
function reached(session, msg) {
  const chapter = whole(msg && msg.chapterId);
  const level = whole(msg && msg.levelId);
  if (!(chapter >= 1) || !(level >= 1)) return { errcode: ERR_BAD_REQUEST, errmsg: '关卡参数无效' };
  const rec = find(state(session), chapter, level);
  if (!rec) return { errcode: ERR_NOT_REACHED, errmsg: '关卡尚未开放' };
  return { chapter, level, rec };
}

// {chapterId, levelId}: the level's story drama has been seen.
function firstLoadOver(session, msg) {
  const r = reached(session, msg);
  if (r.errcode) return r;
  r.rec.isFirstLoad = 1;
  return { code: 200 };
}

// {chapterId, levelId, hardType} -> {chapter, level, hardType} when the battle may start (the energy is not
// taken here), else {errcode, errmsg}: a level not reached, a difficulty not open, too little energy.
function checkChallenge(session, msg) {
  const r = reached(session, msg);
  if (r.errcode) return r;
  const hardType = whole(msg.hardType);
  if (!(hardType >= 1 && hardType <= DIFFICULTIES)) return { errcode: ERR_BAD_REQUEST, errmsg: '难度无效' };
  const a = account.of(session);
  const open = hardType === 1 || r.rec.passHardType >= hardType - 1 || (Number(a.level) || 1) < FREE_DIFFICULTY_LEVEL;
  if (!open) return { errcode: ERR_DIFFICULTY_LOCKED, errmsg: '需要先通过上一个难度' };
  if ((Number(a.energy) || 0) < ENERGY_COST) return { errcode: ERR_NO_ENERGY, errmsg: '体力不足' };
  return { chapter: r.chapter, level: r.level, hardType };
}

// The energy of one story battle: the changed keys, for the account push.
function takeEnergy(session) {
  const a = account.of(session);
  return account.apply(session, { energy: Math.max(0, (Number(a.energy) || 0) - ENERGY_COST) });
}

// The level after a chapter's level: the next one of the chapter, else level 1 of the next chapter, or null.
function nextLevel(chapter, level) {
  if (level < levelCount(chapter)) return { chapter, level: level + 1 };
  if (hasLevel(chapter + 1, 1)) return { chapter: chapter + 1, level: 1 };
  return null;
}

// A won story battle {chapter, level, hardType}: the records to push as "storyNewLevel", in order (the passed
// level, then a level it opened with isNew "1"). A first pass of the chapter's latest level opens the next one;
// a first pass of its last level also earns the chapter's draw.
function win(session, story) {
  const s = state(session);
  const chapter = whole(story && story.chapter);
  const level = whole(story && story.level);
  const hardType = whole(story && story.hardType);
  const rec = find(s, chapter, level);
  if (!rec || !(hardType >= 1 && hardType <= DIFFICULTIES)) return [];
  const first = rec.passHardType === 0;
  const latest = !s.progress.some((r) => r.mapStageId === chapter && r.stageLevelId > level);
  if (hardType > rec.passHardType) rec.passHardType = hardType;
  const pushed = [Object.assign({}, rec)];
  if (first && latest) {
    const next = nextLevel(chapter, level);
    if (next && !find(s, next.chapter, next.level)) {
      const opened = record(next.chapter, next.level);
      s.progress.push(opened);
      s.progress.sort(byPlace);
      pushed.push(Object.assign({ isNew: '1' }, opened));
    }
    if (level >= levelCount(chapter)) s.awards.push(chapter);
  }
  return pushed;
}

// The next chapter draw when one waits and no other draw is open: granted, its "storyAward" body given; else null.
function offerAward(session) {
  const s = state(session);
  if (s.awards.length === 0 || towerAward.state(session).hasAward) return null;
  const chapter = s.awards.shift();
  towerAward.grant(session);
  return { mapStageId: chapter, drawCard: 1 };
}

// Test helper: the progress replaced by a list of records; {errcode: 400} for a bad one (nothing changed).
function setProgress(session, list) {
  if (!Array.isArray(list) || list.length === 0) return { errcode: ERR_BAD_REQUEST, errmsg: 'progress: a list of records' };
  const next = [];
  for (const r of list) {
    const rec = {
      mapStageId: whole(r && r.mapStageId), stageLevelId: whole(r && r.stageLevelId),
      passHardType: whole(r && r.passHardType !== undefined ? r.passHardType : 0),
      isFirstLoad: whole(r && r.isFirstLoad !== undefined ? r.isFirstLoad : 1),
    };
    const ok = rec.mapStageId >= 1 && rec.stageLevelId >= 1 && rec.passHardType >= 0 &&
      rec.passHardType <= DIFFICULTIES && (rec.isFirstLoad === 0 || rec.isFirstLoad === 1);
    if (!ok) return { errcode: ERR_BAD_REQUEST, errmsg: 'bad record ' + JSON.stringify(r) };
    if (next.some((x) => x.mapStageId === rec.mapStageId && x.stageLevelId === rec.stageLevelId)) {
      return { errcode: ERR_BAD_REQUEST, errmsg: 'level given twice ' + JSON.stringify(r) };
    }
    next.push(rec);
  }
  next.sort(byPlace);
  // The client groups the records by chapter and reads a chapter's i-th record as its level i: chapters from 1
  // and levels from 1, without gaps.
  for (let i = 0; i < next.length; i++) {
    const prev = i > 0 ? next[i - 1] : null;
    const follows = prev && prev.mapStageId === next[i].mapStageId
      ? next[i].stageLevelId === prev.stageLevelId + 1
      : next[i].stageLevelId === 1 && next[i].mapStageId === (prev ? prev.mapStageId + 1 : 1);
    if (!follows) return { errcode: ERR_BAD_REQUEST, errmsg: 'a gap before ' + JSON.stringify(next[i]) };
  }
  const s = state(session);
  s.progress = next;
  return { code: 200, progress: progress(session) };
}

// The scripted tutorial levels 1-1 to 1-5 at difficulty 1: their scripts make the player commit all soldiers,
// none, or exactly three, on a given card, so the computer there brings no soldiers and a life one won round
// takes; 1-4-1's card shows its life-draining skill in round 1, which its script explains.
const TUTORIAL_OPPONENT = { life: 100, soldiers: 0 };
const TUTORIAL_SKILL = 25;
function tutorialDuel(level) {
  if (!level || level.chapter !== 1 || level.level < 1 || level.level > 5 || level.hardType !== 1) return {};
  const opts = { sideStart: { player2: Object.assign({}, TUTORIAL_OPPONENT) } };
  if (level.level === 4) opts.skills = [{ round: 1, side: 'player1', type: TUTORIAL_SKILL }];
  return opts;
}

// The options the story duels are made with (the test route /_test/story/duel): life, window, grace.
let duelOptions = {};
const DUEL_OPTIONS = ['life', 'window', 'grace'];

// The progress of chapters 1 to chapter - 1 and of the chapter up to level - 1, every level passed at pass and its
// drama seen, then the level itself reached (the test route's upTo=C-L).
function upTo(chapter, level, pass) {
  if (!(chapter >= 1) || !(level >= 1) || level > levelCount(chapter) || !(pass >= 1 && pass <= DIFFICULTIES)) {
    return null;
  }
  const list = [];
  for (let c = 1; c <= chapter; c++) {
    const last = c < chapter ? levelCount(c) : level - 1;
    for (let l = 1; l <= last; l++) list.push({ mapStageId: c, stageLevelId: l, passHardType: pass, isFirstLoad: 1 });
  }
  list.push(record(chapter, level));
  return list;
}

// The test routes' questions, asked through the master: story (read), storySet, storyDuel -> {status, body}.
function task(t) {
  const session = { uid: t.uid };
  const q = t.query || {};
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  if (t.kind === 'storySet') {
    let list = null;
    if (q.upTo !== undefined) {
      const [c, l] = String(q.upTo).split('-').map(whole);
      list = upTo(c, l, q.pass === undefined ? 1 : whole(q.pass));
      if (!list) return { status: 400, body: { error: 'upTo needs a level C-L of the story table, pass 1 to 3' } };
    } else if (q.progress !== undefined) {
      // C-L-P-F records, comma-separated (P and F optional).
      list = String(q.progress).split(',').filter((x) => x.trim() !== '').map((x) => {
        const [mapStageId, stageLevelId, passHardType, isFirstLoad] = x.split('-').map(whole);
        return { mapStageId, stageLevelId, passHardType: Number.isNaN(passHardType) ? 0 : passHardType,
          isFirstLoad: Number.isNaN(isFirstLoad) ? 1 : isFirstLoad };
      });
    }
    const r = setProgress(session, list);
    if (r.errcode) return { status: 400, body: { error: r.errmsg } };
  } else if (t.kind === 'storyDuel') {
    if (q.clear !== undefined) duelOptions = {};
    for (const k of DUEL_OPTIONS) {
      if (q[k] === undefined) continue;
      if (!(whole(q[k]) >= 0)) return { status: 400, body: { error: k + ' needs a whole number' } };
      duelOptions[k] = String(whole(q[k]));
    }
    return { status: 200, body: { duel: Object.assign({}, duelOptions) } };
  } else if (t.kind !== 'story') {
    return { status: 400, body: { error: 'unknown task' } };
  }
  const list = progress(session);
  const last = list[list.length - 1];
  // By level ("1-2"), for dotted paths: {passHardType, isFirstLoad}.
  const levels = Object.fromEntries(list.map((r) => [r.mapStageId + '-' + r.stageLevelId,
    { passHardType: r.passHardType, isFirstLoad: r.isFirstLoad }]));
  return { status: 200, body: { uid: String(t.uid), progress: list, levels, count: list.length,
    latest: last.mapStageId + '-' + last.stageLevelId, awardsWaiting: state(session).awards.slice() } };
}

// "main" takes the master's story questions by a poll (as the battle back-end takes its duel questions).
let polling = false;
function serve(app) {
  if (polling || !app || app.getServerType() !== 'main') return;
  polling = true;
  const shared = require('./shared');
  let asking = false;
  setInterval(() => {
    if (asking) return;
    asking = true;
    shared.call('mainTasks', {}, (err, r) => {
      asking = false;
      if (err || !r || !Array.isArray(r.tasks)) return;
      for (const t of r.tasks) {
        // The hero's, the decks', the guides', the cards' and the broadcasts' questions are their handlers'; the rest
        // are the story's.
        const kind = String(t.kind);
        const handler = kind.startsWith('hero') ? 'heroCardHandler' : kind === 'decks' ? 'deckHandler'
          : kind === 'guideSet' ? 'guideHandler' : kind.startsWith('cards') ? 'cardHandler'
            : kind === 'chatSay' ? 'chatHandler'
            : kind === 'broadcast' ? 'broadcastHandler' : kind.startsWith('tower') ? 'towerHandler'
            : kind.startsWith('dig') ? 'digHandler' : kind.startsWith('shop') ? 'shopHandler'
            : kind.startsWith('vip') ? 'vipHandler' : kind.startsWith('pay') ? 'payHandler'
            : kind.startsWith('fragment') ? 'fragmentHandler' : null;
        const answer = handler ? require('../app/servers/main/handler/' + handler).task(app, t) : task(t);
        shared.call('battleAnswer', { id: t.id, status: answer.status, body: answer.body }, () => {});
      }
    });
  }, 100).unref();
}

exports.ENERGY_COST = ENERGY_COST;
exports.serve = serve;
exports.duelOptions = () => Object.assign({}, duelOptions);
exports.tutorialDuel = tutorialDuel;
exports.TUTORIAL_OPPONENT = TUTORIAL_OPPONENT;
exports.TUTORIAL_SKILL = TUTORIAL_SKILL;
exports.FREE_DIFFICULTY_LEVEL = FREE_DIFFICULTY_LEVEL;
exports.ERR_NO_ENERGY = ERR_NO_ENERGY;
exports.ERR_NOT_REACHED = ERR_NOT_REACHED;
exports.ERR_DIFFICULTY_LOCKED = ERR_DIFFICULTY_LOCKED;
exports.levelCount = levelCount;
exports.hasLevel = hasLevel;
exports.progress = progress;
exports.firstLoadOver = firstLoadOver;
exports.checkChallenge = checkChallenge;
exports.takeEnergy = takeEnergy;
exports.win = win;
exports.offerAward = offerAward;
exports.setProgress = setProgress;
