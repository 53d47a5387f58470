'use strict';
// The player's hero card: leadership, power, star cuts, faction, chosen skill,
// skill tree, portrait and resets. Growing the hero spends the account's exp
// without lowering it: two running totals (attributes, skill tree) say how much
// is spent, and every step is checked against the pool (exp minus both).
// The hero's state is kept per player; each change is written through to the
// hero item of the owned cards, so getAllCards and getHeroCard agree.
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const collection = require('../../../../game/collection');
const tables = require('../../../../game/tables');

const MAX_ATTRIBUTE = 9;
const MIN_STARS = 3;
const FACTION_SKILL = 41;
// Player levels from which the portraits 1 to 5 may be chosen.
const PHOTO_LEVELS = [1, 20, 30, 40, 50];
const DEFAULT_RESET_PRICE = 200;

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// The skill ids in skill-tree order: the table's ids sorted as text.
function skillOrder() {
  return (tables.get('heroCardSkillActive') || []).map((r) => String(r.id)).sort().map(Number);
}

function skillRow(id) {
  return (tables.get('heroCardSkillActive') || []).find((r) => Number(r.id) === Number(id));
}

function priceOf(table, key, value) {
  const row = (tables.get(table) || []).find((r) => Number(r[key]) === Number(value));
  return row ? Number(row.exptotal) : undefined;
}

function resetPrice() {
  const row = (tables.get('xdata') || []).find((r) => Number(r.id) === 9);
  const v = row ? Number(row.heroDiamondCost) : NaN;
  return Number.isFinite(v) ? v : DEFAULT_RESET_PRICE;
}

function groupRow(groupid) {
  return (tables.get('group') || []).find((r) => Number(r.groupid) === Number(groupid));
}

// The hero as the owned cards' hero item starts it: faction 3 (so the faction skill
// counts as learned), no skill chosen from the tree, nothing spent.
function startHero(uid, session) {
  const item = heroItemOf(session);
  const tree = skillOrder().map(() => 0);
  const at = skillOrder().indexOf(FACTION_SKILL);
  if (item && Number(item.groupid) > 0 && at >= 0) tree[at] = 1;
  return {
    card: {
      uid: Number(uid) || uid, cardid: collection.HERO_CARD_ID, cardtype: 101,
      level: item ? Number(item.level) : 1, cardmaxlevel: item ? Number(item.cardmaxlevel) : 5,
      leadership: item ? Number(item.leadership) : 1, maxleadership: MAX_ATTRIBUTE,
      power: item ? Number(item.power) : 1, maxpower: MAX_ATTRIBUTE, photo: 1,
      rarity: item ? Number(item.rarity) : 5, groupid: item ? Number(item.groupid) : 0,
      elementalid: item ? Number(item.elementalid) : 6,
      skilltype: 0,
      skilleffecttype: item ? Number(item.skilleffecttype) : 0,
      skillcond_1: item ? Number(item.skillcond_1) : 0, skillcond_2: item ? Number(item.skillcond_2) : 0,
      skilleffectvalue_1: item ? Number(item.skilleffectvalue_1) : 0,
      skilleffectvalue_2: item ? Number(item.skilleffectvalue_2) : 0,
      skillTree: tree,
    },
    attrcostexp: 0,
    skillcostexp: 0,
  };
}

function heroItemOf(session) {
  return collection.of(session).cards.find((c) => Number(c.cardid) === collection.HERO_CARD_ID);
}

function hero(session) {
  return players.area(session, 'hero', startHero);
}

// The hero's figures copied onto the owned cards' hero item.
function writeThrough(session, h) {
  const item = heroItemOf(session);
  if (!item) return;
  const c = h.card;
  for (const k of ['level', 'cardmaxlevel', 'leadership', 'power', 'groupid', 'skilleffecttype', 'skillcond_1',
    'skillcond_2', 'skilleffectvalue_1', 'skilleffectvalue_2']) item[k] = c[k];
  item.originpic = 'card_big_101' + c.photo + '.jpg';
  item.thumbnail = 'card_small_101' + c.photo + '.jpg';
  item.headpic = 'card_head_101' + c.photo + '.png';
}

function pool(session, h) {
  return (Number(account.of(session).exp) || 0) - h.attrcostexp - h.skillcostexp;
}

function refuse(next, errcode, errmsg) {
  next(null, { code: 500, errcode, errmsg });
}

Handler.prototype.getHeroCard = function (msg, session, next) {
  next(null, { code: 200, heroCard: JSON.parse(JSON.stringify(hero(session).card)) });
};

Handler.prototype.getCostExp = function (msg, session, next) {
  const h = hero(session);
  next(null, { code: 200, costExp: { attrcostexp: h.attrcostexp, skillcostexp: h.skillcostexp } });
};

function raise(key, table) {
  return function (msg, session, next) {
    const h = hero(session);
    const v = Number(h.card[key]);
    if (v + 1 > MAX_ATTRIBUTE) return refuse(next, 3001, '已经达到上限了！');
    const price = priceOf(table, 'level', v + 1);
    if (price === undefined) return refuse(next, 3002, '没有这一级');
    if (pool(session, h) < price) return refuse(next, 3003, '经验不足');
    h.card[key] = v + 1;
    h.attrcostexp += price;
    writeThrough(session, h);
    next(null, { code: 200, status: 'ok' });
  };
}

Handler.prototype.upgradeHeroCardLeaderShip = raise('leadership', 'heroCardLeaderShip');
Handler.prototype.upgradeHeroCardPower = raise('power', 'heroCardPower');

// One star fewer; the lit stars never exceed the stars.
Handler.prototype.subHeroCardMaxStar = function (msg, session, next) {
  const h = hero(session);
  const s = Number(h.card.cardmaxlevel);
  if (s - 1 < MIN_STARS) return refuse(next, 3001, '已经达到上限了！');
  const price = priceOf('heroCardMaxLevel', 'maxlevel', s - 1) || 0;
  if (pool(session, h) < price) return refuse(next, 3003, '经验不足');
  h.card.cardmaxlevel = s - 1;
  h.card.level = Math.min(Number(h.card.level), s - 1);
  h.attrcostexp += price;
  writeThrough(session, h);
  next(null, { code: 200, status: 'ok', maxlevel: h.card.cardmaxlevel, level: h.card.level });
};

Handler.prototype.updateHeroCardGroupId = function (msg, session, next) {
  const h = hero(session);
  const g = Math.max(0, Math.floor(Number(msg && msg.groupid) || 0));
  const at = skillOrder().indexOf(FACTION_SKILL);
  if (at < 0 || !(h.card.skillTree[at] > 0)) return refuse(next, 3004, '势力尚未开启');
  if (g !== 0 && !groupRow(g)) return refuse(next, 3005, '没有这个势力');
  h.card.groupid = g;
  writeThrough(session, h);
  next(null, { code: 200, status: 'ok' });
};

// The chosen skill: 0 none, otherwise a learned skill of the branches (not the faction skill).
Handler.prototype.updateHeroCardSkillData = function (msg, session, next) {
  const h = hero(session);
  const id = Math.floor(Number(msg && msg.skillId) || 0);
  const c = h.card;
  if (id === 0) {
    Object.assign(c, { skilltype: 0, skilleffecttype: 0, skillcond_1: 0, skillcond_2: 0, skilleffectvalue_1: 0,
      skilleffectvalue_2: 0 });
    writeThrough(session, h);
    return next(null, { code: 200, status: 'ok' });
  }
  const at = skillOrder().indexOf(id);
  const row = skillRow(id);
  if (!row || at < 0 || id === FACTION_SKILL) return refuse(next, 3006, '没有这个技能');
  const level = Number(c.skillTree[at]) || 0;
  if (level <= 0) return refuse(next, 3007, '技能尚未学会');
  Object.assign(c, {
    skilltype: id, skilleffecttype: Number(row.skilltype) || 0, skillcond_1: Number(row.skillcond_1) || 0,
    skillcond_2: Number(row.skillcond_2) || 0,
    skilleffectvalue_1: Number(row['skilllevel' + Math.min(level, 2) + 'value_1']) || 0,
    skilleffectvalue_2: Number(row['skilllevel' + Math.min(level, 2) + 'value_2']) || 0,
  });
  writeThrough(session, h);
  next(null, { code: 200, status: 'ok' });
};

// {skillId}: raises one skill of the tree by a level, when its requirements are learned and the pool holds its price.
Handler.prototype.upgradeHeroCardSkillTree = function (msg, session, next) {
  const h = hero(session);
  const id = Math.floor(Number(msg && msg.skillId) || 0);
  const order = skillOrder();
  const at = order.indexOf(id);
  const row = skillRow(id);
  if (!row || at < 0) return refuse(next, 3006, '没有这个技能');
  const level = Number(h.card.skillTree[at]) || 0;
  if (level >= (Number(row.maxlevel) || 0)) return refuse(next, 3001, '已经达到上限了！');
  for (const need of [row.needskillid1, row.needskillid2]) {
    const n = Number(need) || 0;
    if (n > 0 && !(Number(h.card.skillTree[order.indexOf(n)]) > 0)) return refuse(next, 3008, '前置技能尚未学会');
  }
  if (Number(row.achievementid) >= 0) return refuse(next, 3009, '成就尚未达成');
  const price = Number(row['level' + (level + 1) + 'exp']);
  if (!Number.isFinite(price)) return refuse(next, 3002, '没有这一级');
  if (pool(session, h) < price) return refuse(next, 3003, '经验不足');
  h.card.skillTree[at] = level + 1;
  h.skillcostexp += price;
  // A chosen skill that rose carries its new values.
  if (Number(h.card.skilltype) === id) {
    h.card.skilleffectvalue_1 = Number(row['skilllevel' + (level + 1) + 'value_1']) || 0;
    h.card.skilleffectvalue_2 = Number(row['skilllevel' + (level + 1) + 'value_2']) || 0;
  }
  writeThrough(session, h);
  next(null, { code: 200, status: 'ok' });
};

Handler.prototype.updateHeroCardPhoto = function (msg, session, next) {
  const h = hero(session);
  const photo = Math.floor(Number(msg && msg.photo) || 0);
  if (photo < 1 || photo > PHOTO_LEVELS.length) return refuse(next, 3010, '没有这个头像');
  if ((Number(account.of(session).level) || 0) < PHOTO_LEVELS[photo - 1]) return refuse(next, 3011, '头像尚未解锁');
  h.card.photo = photo;
  writeThrough(session, h);
  next(null, { code: 200, status: 'ok' });
};

// The hero as it starts after a reset: the stars lit by the player's level, everything else as new.
function reset(session, h) {
  const level = Number(account.of(session).level) || 0;
  const lit = Math.min(5, Math.floor(level / 10));
  Object.assign(h.card, {
    level: lit, cardmaxlevel: 5, rarity: lit, leadership: 1, power: 1, groupid: 0, elementalid: 6, photo: 1,
    skilltype: 0, skilleffecttype: 0, skillcond_1: 0, skillcond_2: 0, skilleffectvalue_1: 0, skilleffectvalue_2: 0,
    skillTree: skillOrder().map(() => 0),
  });
  h.attrcostexp = 0;
  h.skillcostexp = 0;
  writeThrough(session, h);
}

Handler.prototype.resetHeroCard = function (msg, session, next) {
  const h = hero(session);
  const price = resetPrice();
  const a = account.of(session);
  if ((Number(a.diamond) || 0) < price) return refuse(next, 2002, '晶钻不足');
  const pushed = account.apply(session, { diamond: Number(a.diamond) - price });
  reset(session, h);
  account.pushChange(this.app, session, pushed);
  next(null, { code: 200, status: 'ok' });
};

// Free resets come with VIP levels, and no player has one here.
Handler.prototype.resetHeroCardVIP = function (msg, session, next) {
  next(null, { code: 200, status: -1 });
};


// The test routes' questions about a player's hero, asked through the master: hero (read) and heroExp (the
// account's exp becomes ?exp=N and the player is told, so a test gives the hero a pool to grow on).
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const fronts = app.getServersByType('connector') || [];
  const session = { uid: String(t.uid), frontendId: fronts.length ? fronts[0].id : undefined };
  const q = t.query || {};
  if (t.kind === 'heroExp') {
    const exp = Number(q.exp);
    if (!Number.isInteger(exp) || exp < 0) return { status: 400, body: { error: 'exp needs a whole number' } };
    account.pushChange(app, session, account.apply(session, { exp }));
  } else if (t.kind !== 'hero') {
    return { status: 400, body: { error: 'unknown task' } };
  }
  const h = hero(session);
  // The tutorial's hero choice (the guide handler's record): the card chosen, and whether the player owns it.
  const chosen = players.area(session, 'heroChoice', () => ({ chosen: null })).chosen;
  const ownsChosen = chosen !== null && collection.of(session).cards.some((c) => Number(c.cardid) === chosen);
  return { status: 200, body: { uid: String(t.uid), heroCard: h.card, attrcostexp: h.attrcostexp,
    skillcostexp: h.skillcostexp, exp: Number(account.of(session).exp) || 0, pool: pool(session, h),
    chosenHero: chosen, ownsChosen } };
}

module.exports.task = task;
