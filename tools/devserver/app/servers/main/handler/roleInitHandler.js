'use strict';
// Role creation: whether the player has a role, and creating it. These
// routes answer with "status" and "err_msg" (not "errcode"/"errmsg").
const role = require('../../../../game/role');
const players = require('../../../../game/players');
const clock = require('../../../../game/clock');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

Handler.prototype.getInitState = function (msg, session, next) {
  next(null, { status: 200, inited: role.of(session).inited });
};

// {nickname, gender, signature, code} -> {status: 200}; the account takes the name.
Handler.prototype.complete = function (msg, session, next) {
  const r = role.of(session);
  const uid = players.uidOf(session);
  if (r.inited) return next(null, { status: 500, err_msg: '角色已经创建过了' });
  const name = msg && msg.nickname;
  const refusal = role.check(name, uid);
  if (refusal) return next(null, { status: 500, err_msg: refusal });
  const gender = Number(msg.gender) === 1 ? 1 : 0;
  role.take(name, uid);
  Object.assign(r, { inited: true, nickname: name, gender, signature: String(msg.signature || ''),
    code: String(msg.code || ''), createdAt: clock.now() });
  // An account asked for before (or made by another area) follows the new role.
  const account = players.area(session, 'account', require('../../../../game/account').startAccount);
  Object.assign(account, { nickname: name, gender, signature: r.signature });
  next(null, { status: 200 });
};
