'use strict';
// The shop entrance's badges: a new player has the first-payment reward open.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.getMainMenuTip = function (msg, session, next) {
  const tip = players.area(session, 'shopTip', () => ({ payback: true, discount: false }));
  next(null, Object.assign({ code: 200 }, tip));
};

// The first payment: whether the player has paid, and whether its award was taken.
function charge(session) {
  return players.area(session, 'firstCharge', () => ({ charged: false, awardTaken: false }));
}

// {} -> {isFirstCharge: not paid yet, isGetFirstChargeAward: the award taken}
Handler.prototype.isFirstCharge = function (msg, session, next) {
  const c = charge(session);
  next(null, { code: 200, isFirstCharge: !c.charged, isGetFirstChargeAward: c.awardTaken });
};

// Test helper: {charged?, awardTaken?} (booleans) set the first payment's state.
Handler.prototype._testSetFirstCharge = function (msg, session, next) {
  const c = charge(session);
  if (msg && typeof msg.charged === 'boolean') c.charged = msg.charged;
  if (msg && typeof msg.awardTaken === 'boolean') c.awardTaken = msg.awardTaken;
  next(null, { code: 200, isFirstCharge: !c.charged, isGetFirstChargeAward: c.awardTaken });
};

// The card packages (game/shop.js).
const shop = require('../../../../game/shop');
const account = require('../../../../game/account');
const collection = require('../../../../game/collection');
const { report } = require('./userAccountHandler');

// {} -> the main shop's packages; {type: 2} -> the faction packages.
Handler.prototype.getCardPackages = function (msg, session, next) {
  next(null, { status: 200, data: shop.packages(session, msg && msg.type) });
};

// {packType, numOpen} -> {data: card ids, coin, showLuck, packtype}; the cards join the player's, the account
// change is pushed. Refusals: 2002 when the money is short, 11002 for the first-charge gift before a recharge.
Handler.prototype.openCardPackage = function (msg, session, next) {
  const a = account.of(session);
  const r = shop.open(session, a, msg && msg.packType, msg && msg.numOpen);
  if (r.errcode) return next(null, { errcode: r.errcode, errmsg: r.errmsg });
  for (const id of r.cards) collection.addCard(session, id, this.app);
  const changes = account.apply(session, r.changes);
  account.pushChange(this.app, session, changes);
  report(session, account.view(session));
  next(null, { code: 200, data: r.cards, coin: r.coin, showLuck: r.showLuck, packtype: r.packtype });
};

// The recharge and VIP packages of every pay type (game/pay.js); "valid" offers the web payment in the app.
const pay = require('../../../../game/pay');
Handler.prototype.getRechargePackage = function (msg, session, next) {
  next(null, { code: 200, valid: true, rebateStr: '充值返利进行中', fontSize: 20, data: pay.rechargePackages() });
};
Handler.prototype.getVipPackage = function (msg, session, next) {
  next(null, { code: 200, valid: true, data: pay.vipPackages() });
};

// The test routes, asked through the master (game/story.js serve) for a player by uid:
//   shop (/_test/shop): what was bought {bought: [{packType, numOpen, cards, coin}], cards: ids owned, accountInfo};
//   shopSet (/_test/shop/set?coin=N&diamond=N&vxticket=N&luck=N&luck2=N&recharged=0|1): the account's money and
//     luck and the recorded recharge become these (the player is told of the account).
function task(app, t) {
  if (t.uid === null || t.uid === undefined) return { status: 404, body: { error: 'no player has logged in' } };
  const fronts = app.getServersByType('connector') || [];
  const session = { uid: String(t.uid), frontendId: fronts.length ? fronts[0].id : undefined };
  const q = t.query || {};
  if (t.kind === 'shopSet') {
    const keys = { coin: 'coin', diamond: 'diamond', vxticket: 'vxticket', luck: 'luck_in_shop', luck2: 'luck_in_shop2' };
    const changes = {};
    for (const [k, field] of Object.entries(keys)) {
      if (q[k] === undefined) continue;
      const n = Number(q[k]);
      if (q[k] === '' || !Number.isInteger(n)) return { status: 400, body: { error: k + ' needs a whole number' } };
      changes[field] = n;
    }
    if (q.recharged !== undefined) {
      if (q.recharged !== '0' && q.recharged !== '1') return { status: 400, body: { error: 'recharged is 0 or 1' } };
      charge(session).charged = q.recharged === '1';
    }
    if (Object.keys(changes).length) {
      account.pushChange(app, session, account.apply(session, changes));
      report(session, account.view(session));
    }
  } else if (t.kind !== 'shop') {
    return { status: 400, body: { error: 'unknown task' } };
  }
  return { status: 200, body: { uid: String(t.uid), bought: shop.shopOf(session).bought,
    cards: collection.of(session).cards.map((c) => c.cardid), recharged: charge(session).charged,
    awardTaken: charge(session).awardTaken,
    accountInfo: account.view(session) } };
}

module.exports.task = task;
