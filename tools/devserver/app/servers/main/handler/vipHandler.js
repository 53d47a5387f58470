'use strict';
// VIP status and its daily claims (game/vip.js keeps them). A claim answers status 200 with what it granted, -1
// when the player is not VIP, -2 when today's is taken, -3 when the player's level has no such benefit.
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const collection = require('../../../../game/collection');
const vip = require('../../../../game/vip');
const { report } = require('./userAccountHandler');

const NOT_VIP = -1;
const TAKEN = -2;
const NO_BENEFIT = -3;

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {status: 200, viplevel, deltaNext (ms until the next check)} or {status: -1, viplevel: 0}
Handler.prototype.isUserVip = function (msg, session, next) {
  const level = vip.levelOf(session);
  if (level === 0) return next(null, { code: 200, status: NOT_VIP, viplevel: 0 });
  next(null, { code: 200, status: 200, viplevel: level, deltaNext: Math.max(1, Math.min(vip.CHECK_MS, vip.leftOf(session))) });
};

// {} -> {status, lefttime, vipcardlist, diamond, energy, hamburg, bcardId, acardId, scardId}
Handler.prototype.queryUserVipInfo = function (msg, session, next) {
  const level = vip.levelOf(session);
  const t = vip.taken(session);
  next(null, { code: 200, status: level > 0 ? 200 : NOT_VIP, viplevel: level, lefttime: vip.leftOf(session),
    vipcardlist: vip.cardList(), diamond: Boolean(t.diamond), energy: Boolean(t.energy), hamburg: Boolean(t.hamburg),
    bcardId: t.bcardId || 0, acardId: t.acardId || 0, scardId: t.scardId || 0 });
};

// The refusal of a claim, or null when it may be granted.
function refusal(session, key) {
  const level = vip.levelOf(session);
  if (level === 0) return { code: 200, status: NOT_VIP };
  if (vip.taken(session)[key]) return { code: 200, status: TAKEN };
  return null;
}

function tell(app, session, changes) {
  account.pushChange(app, session, account.apply(session, changes));
  report(session, account.view(session));
}

// The diamond and energy claims: the benefit of the level joins the account.
function amountClaim(benefit) {
  return function (msg, session, next) {
    const refused = refusal(session, benefit);
    if (refused) return next(null, refused);
    const value = vip.benefit(benefit, vip.levelOf(session));
    if (!(value > 0)) return next(null, { code: 200, status: NO_BENEFIT });
    vip.taken(session)[benefit] = true;
    const a = account.of(session);
    next(null, { code: 200, status: 200, [benefit]: value });
    tell(this.app, session, { [benefit]: (Number(a[benefit]) || 0) + value });
  };
}

Handler.prototype.getVipDiamond = amountClaim('diamond');
Handler.prototype.getVipEnergy = amountClaim('energy');

// {} -> {status, hamburg, cardlist}: the level's count of hamburger cards join the player's cards.
Handler.prototype.getVipCardHamburg = function (msg, session, next) {
  const refused = refusal(session, 'hamburg');
  if (refused) return next(null, refused);
  const count = vip.benefit('hamburg', vip.levelOf(session));
  if (!(count > 0)) return next(null, { code: 200, status: NO_BENEFIT });
  vip.taken(session).hamburg = true;
  const cardlist = [];
  for (let i = 0; i < count; i++) {
    if (collection.addCard(session, vip.HAMBURG_CARD, this.app)) cardlist.push(vip.HAMBURG_CARD);
  }
  next(null, { code: 200, status: 200, hamburg: cardlist.length, cardlist });
};

// The grade's claim: every card of the level's list joins the player's cards as a VIP card.
function cardClaim(grade) {
  const key = grade + 'cardId';
  return function (msg, session, next) {
    const refused = refusal(session, key);
    if (refused) return next(null, refused);
    const ids = vip.cardsOf(grade, vip.levelOf(session));
    if (ids.length === 0) return next(null, { code: 200, status: NO_BENEFIT });
    const cardlist = ids.filter((id) => collection.addCard(session, id, this.app, { vip: true }));
    vip.taken(session)[key] = cardlist.length ? cardlist[0] : ids[0];
    next(null, { code: 200, status: 200, cardlist });
  };
}

Handler.prototype.getVipCardB = cardClaim('b');
Handler.prototype.getVipCardA = cardClaim('a');
Handler.prototype.getVipCardS = cardClaim('s');

// {} -> {status: -1}: free hero resets come with VIP levels, so none is left.
Handler.prototype.getUserFreeResetHeroLeftTimes = function (msg, session, next) {
  next(null, { code: 200, status: -1, leftTimes: 0 });
};

// The test routes, asked through the master for a player by uid: vipRead (/_test/vip) answers the status and
// today's claims; vipSet (/_test/vip/set?level=L&days=D) makes the player VIP L (0 ends it) for D days (a
// fraction allowed; default 30) and pushes "onUserBuyVipSuccess" as a purchase does.
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const fronts = app.getServersByType('connector') || [];
  const session = { uid: String(t.uid), frontendId: fronts.length ? fronts[0].id : undefined };
  const q = t.query || {};
  if (t.kind === 'vipSet') {
    const level = Number(q.level);
    const days = q.days === undefined || q.days === '' ? 30 : Number(q.days);
    if (![0, 1, 2, 3].includes(level)) return { status: 400, body: { error: 'level needs 0 to 3' } };
    if (!Number.isFinite(days) || days <= 0 || days > 3650) return { status: 400, body: { error: 'days needs more than 0, up to 3650' } };
    vip.set(session, level, Math.round(days * vip.DAY_MS));
    players.push(app, session, 'onUserBuyVipSuccess', level > 0 ? { status: 200, viplevel: level } : { status: NOT_VIP, viplevel: 0 });
  } else if (t.kind !== 'vipRead') {
    return { status: 400, body: { error: 'unknown task' } };
  }
  return { status: 200, body: { uid: String(t.uid), viplevel: vip.levelOf(session), lefttime: vip.leftOf(session),
    taken: Object.assign({}, vip.taken(session)), accountInfo: account.view(session) } };
}

module.exports.task = task;
