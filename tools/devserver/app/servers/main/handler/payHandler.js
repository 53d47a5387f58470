'use strict';
// Payments: recorded when a payment service reports one (the channel's notify
// address, the web payment page, both served by web.js), completed by a test
// route. No route of the client reaches this handler; its tasks come through
// the master (game/story.js serve).
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const vip = require('../../../../game/vip');
const pay = require('../../../../game/pay');
const { report } = require('./userAccountHandler');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function sessionOf(app, uid) {
  const fronts = app.getServersByType('connector') || [];
  return { uid: String(uid), frontendId: fronts.length ? fronts[0].id : undefined };
}

// Gives what the payment bought and tells the player.
function finish(app, p) {
  const session = sessionOf(app, p.uid);
  const got = pay.complete(p);
  pay.charge(session).charged = true;
  if (got.vip) {
    vip.set(session, Math.max(got.vip, vip.levelOf(session)), got.ms);
    players.push(app, session, 'onUserBuyVipSuccess', { status: 200, viplevel: vip.levelOf(session) });
  } else {
    const a = account.of(session);
    account.pushChange(app, session, account.apply(session, { diamond: Number(a.diamond || 0) + got.diamond }));
    report(session, account.view(session));
  }
  return Object.assign({}, p, got);
}

// Tasks:
//   payRecord (from POST /iap/buyIAPLengJing {eid, uid, total, count} or GET /alipay/alipayapi.php?eid=&uid=): a
//     pending payment, 200 {payment}; 400 for an unknown package or no player;
//   payRead (/_test/pay[?uid=N]): every payment {payments};
//   payComplete (/_test/pay/complete?id=N or ?uid=N): that payment, or the player's oldest pending one, is completed.
function task(app, t) {
  const q = t.query || {};
  if (t.kind === 'payRecord') {
    const r = pay.record(q.from === 'alipay' ? 'alipay' : 'lengjing', q);
    return r.error ? { status: 400, body: { error: r.error } } : { status: 200, body: r };
  }
  if (t.kind === 'payRead') return { status: 200, body: { payments: pay.all(q.uid) } };
  if (t.kind === 'payComplete') {
    let p = null;
    if (q.id !== undefined) p = pay.byId(q.id);
    else if (t.uid !== null && t.uid !== undefined) p = pay.pendingOf(t.uid)[0] || null;
    if (!p) return { status: 404, body: { error: 'no such pending payment' } };
    if (p.state !== 'pending') return { status: 409, body: { error: 'payment ' + p.id + ' is ' + p.state } };
    return { status: 200, body: { payment: finish(app, p), viplevel: vip.levelOf(sessionOf(app, p.uid)),
      accountInfo: account.view(sessionOf(app, p.uid)) } };
  }
  return { status: 400, body: { error: 'unknown task' } };
}

module.exports.task = task;
