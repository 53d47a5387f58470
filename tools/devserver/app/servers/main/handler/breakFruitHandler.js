'use strict';
module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.isEatable = function (msg, session, next) {
  next(null, { valid: true, hasCommented: false });
};
