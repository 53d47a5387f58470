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
