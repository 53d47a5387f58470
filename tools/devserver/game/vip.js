'use strict';
// A player's VIP status on the simulated server: a level 1 to 3 until an end time on the back-end's clock, and
// the daily claims of that status, forgotten when the day (of the back-end's clock, UTC) turns.
const players = require('./players');
const clock = require('./clock');
const tables = require('./tables');

const DAY_MS = 86400000;
// How long the client waits at most before asking again while VIP (so an end is noticed within the hour).
const CHECK_MS = 3600000;
// The cards each level may claim by grade (the list's keys as the client reads them): B rare, A epic, S legendary.
const CARDS = {
  card_b_vip1: [2021], card_b_vip2: [2022], card_b_vip3: [2022, 100011],
  card_a_vip1: [], card_a_vip2: [2051], card_a_vip3: [2052],
  card_s_vip1: [], card_s_vip2: [], card_s_vip3: [2061],
};
const GRADES = ['b', 'a', 's'];
// The hamburger card of the daily claim.
const HAMBURG_CARD = 2001;

function state(session) {
  return players.area(session, 'vip', () => ({ level: 0, endsAt: 0, day: -1, taken: {} }));
}

// The level now: 0 once the time is over.
function levelOf(session) {
  const s = state(session);
  return s.level > 0 && s.endsAt > clock.now() ? s.level : 0;
}

function leftOf(session) {
  return levelOf(session) > 0 ? state(session).endsAt - clock.now() : 0;
}

// Today's claims ({diamond, energy, hamburg: true once taken; bcardId, acardId, scardId: the card taken}).
function taken(session) {
  const s = state(session);
  const today = Math.floor(clock.now() / DAY_MS);
  if (s.day !== today) {
    s.day = today;
    s.taken = {};
  }
  return s.taken;
}

// Sets the level (0 ends it) for ms from now.
function set(session, level, ms) {
  const s = state(session);
  s.level = level;
  s.endsAt = level > 0 ? clock.now() + ms : 0;
}

// The benefit of the table "vip" at a level ("diamond" at 2: row "diamond_vip2"); 0 for none.
function benefit(name, level) {
  if (!(level > 0)) return 0;
  const row = (tables.get('vip') || []).find((r) => r.id === name + '_vip' + level);
  const v = row ? Number(row.value) : 0;
  return Number.isFinite(v) ? v : 0;
}

function cardsOf(grade, level) {
  return (CARDS['card_' + grade + '_vip' + level] || []).slice();
}

function cardList() {
  const out = {};
  for (const [k, v] of Object.entries(CARDS)) out[k] = v.slice();
  return out;
}

exports.DAY_MS = DAY_MS;
exports.CHECK_MS = CHECK_MS;
exports.GRADES = GRADES;
exports.HAMBURG_CARD = HAMBURG_CARD;
exports.state = state;
exports.levelOf = levelOf;
exports.leftOf = leftOf;
exports.taken = taken;
exports.set = set;
exports.benefit = benefit;
exports.cardsOf = cardsOf;
exports.cardList = cardList;
