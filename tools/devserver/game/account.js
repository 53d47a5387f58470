'use strict';
// The player's account on the simulated server. Energy regenerates on the
// back-end's clock: one point every RECOVER_MS while below MAX_ENERGY, so
// every answer and push carries "nextEnergyTime", the milliseconds until
// the next point (0 when none is pending).
const players = require('./players');
const role = require('./role');
const clock = require('./clock');
const tables = require('./tables');
const veteran = require('./veteran');

const MAX_ENERGY = 50;
const RECOVER_MS = 600000;

// A player of the token exchange starts new: level 1, the name of the role creation.
function newAccount(uid, r) {
  return {
    uid: Number(uid) || uid,
    nickname: r.nickname,
    gender: r.gender,
    headpic: r.gender === 1 ? 'card_head_1022.png' : 'card_head_1021.png',
    signature: r.signature,
    level: 1,
    exp: 0,
    coin: 1000,
    diamond: 50,
    vxticket: 0,
    energy: 60,
    firstBuyEnergy: 0,
    battlewin: 0,
    battletotal: 0,
    titleid: 1,
    actionleft: 5,
    favoritecard: 0,
    luck_in_shop: 0,
    luck_in_shop2: 0,
  };
}

// A demo player (a bare uid at entry) is level 3, part way through the level
// (playerLevelup: level 2 ends at 1300, level 3 at 2400); a veteran has the
// figures of game/veteran.js.
function startAccount(uid, session) {
  if (session && players.accountOf(session) !== null) {
    const r = role.of(session);
    const a = newAccount(uid, r);
    return r.veteran ? Object.assign(a, veteran.ACCOUNT) : a;
  }
  return {
    uid: Number(uid) || uid,
    nickname: '玩家' + uid,
    gender: 0,
    headpic: 'card_head_1021.png',
    signature: '',
    level: 3,
    exp: 1800,
    coin: 5000,
    diamond: 200,
    vxticket: 3,
    energy: 40,
    firstBuyEnergy: 0,
    battlewin: 7,
    battletotal: 12,
    titleid: 1,
    actionleft: 5,
    favoritecard: 2001,
    luck_in_shop: 0,
    luck_in_shop2: 0,
  };
}

// The regeneration's own record, apart from the account so that it never reaches the client.
function regen(session) {
  return players.area(session, 'energyClock', () => ({ since: clock.now() }));
}

// Books the points earned since the last look; at the cap the count waits (it restarts when energy drops).
function settle(session) {
  const a = players.area(session, 'account', startAccount);
  const r = regen(session);
  const now = clock.now();
  const energy = Number(a.energy) || 0;
  if (energy >= MAX_ENERGY) {
    r.since = now;
    return a;
  }
  const points = Math.floor(Math.max(0, now - r.since) / RECOVER_MS);
  if (points > 0) {
    const next = Math.min(MAX_ENERGY, energy + points);
    a.energy = next;
    r.since = next >= MAX_ENERGY ? now : r.since + points * RECOVER_MS;
  }
  return a;
}

function nextEnergyTime(session) {
  const a = settle(session);
  if ((Number(a.energy) || 0) >= MAX_ENERGY) return 0;
  return Math.max(1, RECOVER_MS - (clock.now() - regen(session).since));
}

// The account as the client gets it: a copy, with "nextEnergyTime".
function view(session) {
  const a = settle(session);
  return Object.assign(JSON.parse(JSON.stringify(a)), { nextEnergyTime: nextEnergyTime(session) });
}

// The level that a cumulative exp reaches from the given level (playerLevelup: a level ends at its exptotal).
function levelFor(level, exp) {
  const rows = tables.get('playerLevelup') || [];
  const end = (lv) => {
    const row = rows.find((r) => Number(r.level) === lv);
    return row ? Number(row.exptotal) : undefined;
  };
  let lv = level;
  for (;;) {
    const e = end(lv);
    if (e === undefined || exp < e || !rows.some((r) => Number(r.level) === lv + 1)) return lv;
    lv += 1;
  }
}

// Merges changes into the account (energy booked first); gives the changed keys
// with "nextEnergyTime", the body of the push that tells the player.
function apply(session, changes) {
  const a = settle(session);
  Object.assign(a, changes);
  return Object.assign({}, changes, { nextEnergyTime: nextEnergyTime(session) });
}

// The push of changed keys (from apply).
function pushChange(app, session, accountInfo) {
  players.push(app, session, 'onRemoteUserAccountChanged', { accountInfo });
}

exports.MAX_ENERGY = MAX_ENERGY;
exports.RECOVER_MS = RECOVER_MS;
exports.startAccount = startAccount;
exports.of = settle;
exports.view = view;
exports.apply = apply;
exports.pushChange = pushChange;
exports.levelFor = levelFor;
