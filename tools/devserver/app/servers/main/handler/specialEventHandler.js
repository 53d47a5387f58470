'use strict';
// Special events (boss events) as the hub sees them: the event list and the
// client's trigger. Every trigger is counted; one starts an event for the
// player when he holds no unfinished event, has reached EVENT_LEVEL and no
// event of his started within the last COOL_MS (the back-end's clock).
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const tables = require('../../../../game/tables');
const clock = require('../../../../game/clock');

const EVENT_LEVEL = 10;
const COOL_MS = 3600 * 1000;
const LIFETIME_MS = 24 * 3600 * 1000;
const BOSS_HP = 20000;
const RESET_COST = 20;

let nextOrderId = 1;

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function events(session) {
  return players.area(session, 'specialEvents', () => ({ triggers: 0, list: [], lastStart: null }));
}

const iso = (ms) => new Date(ms).toISOString();
const unfinished = (e, now) => e.boss_left_hp > 0 && Date.parse(e.event_expired) > now;

// The first row of the events table names the demo's boss; 1 when content has none.
// The first event of the table that has a drama (row "0" stands for no event).
function eventId() {
  const rows = tables.get('events');
  const row = Array.isArray(rows) ? rows.find((r) => r && r.id !== undefined && r.dramaid) : undefined;
  return row ? Number(row.id) || row.id : 1;
}

function start(session) {
  const s = events(session);
  const now = clock.now();
  const a = account.of(session);
  const record = { event_order_id: nextOrderId++, event_id: eventId(), uid: Number(a.uid) || a.uid,
    boss_level: Number(a.level) || 1, boss_hp: BOSS_HP, boss_left_hp: BOSS_HP, event_expired: iso(now + LIFETIME_MS),
    drama_played: 0, buffTxt: '攻击力提升10%' };
  s.list.push(record);
  s.lastStart = now;
  return record;
}

// {} -> {eventList, usersInfo, uncompleteNum, cdcost, serverTime, nextCoolDownTime, creatorList}
Handler.prototype.getEventList = function (msg, session, next) {
  const s = events(session);
  const now = clock.now();
  const open = s.list.filter((e) => unfinished(e, now));
  const a = account.of(session);
  const usersInfo = {};
  usersInfo[String(a.uid)] = { uid: a.uid, nickname: a.nickname, headpic: a.headpic };
  next(null, { code: 200, eventList: open.map((e) => Object.assign({}, e)), usersInfo, uncompleteNum: open.length,
    cdcost: RESET_COST, serverTime: iso(now), nextCoolDownTime: -1, creatorList: open.map((e) => e.uid) });
};

// {} -> {code, started: whether this trigger started an event}
Handler.prototype.trigerEvent = function (msg, session, next) {
  const s = events(session);
  s.triggers += 1;
  const now = clock.now();
  const level = Number(account.of(session).level) || 0;
  const due = level >= EVENT_LEVEL && !s.list.some((e) => unfinished(e, now)) &&
    (s.lastStart === null || now - s.lastStart >= COOL_MS);
  if (due) start(session);
  next(null, { code: 200, started: due });
};

// Test helper: {clear?: true} ends every event (the bosses beaten; the cool-down of the last start
// stays), {start?: true} starts one at once; answers the counts.
Handler.prototype._testEvents = function (msg, session, next) {
  const s = events(session);
  if (msg && msg.clear) for (const e of s.list) e.boss_left_hp = 0;
  if (msg && msg.start) start(session);
  next(null, { code: 200, triggers: s.triggers, events: s.list.map((e) => Object.assign({}, e)) });
};
