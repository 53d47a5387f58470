'use strict';
// VIP state. Nothing is sold here, so every player is without VIP: the
// listener of the client then keeps level 0 and schedules no new check.
module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {status: -1 (not VIP), viplevel: 0}
Handler.prototype.isUserVip = function (msg, session, next) {
  next(null, { code: 200, status: -1, viplevel: 0 });
};

// {} -> {status: -1}: free hero resets come with VIP levels, so none is left.
Handler.prototype.getUserFreeResetHeroLeftTimes = function (msg, session, next) {
  next(null, { code: 200, status: -1, leftTimes: 0 });
};
