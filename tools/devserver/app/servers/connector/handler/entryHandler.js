'use strict';
const shared = require('../../../../game/shared');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// Binds the session to the player, so back-ends find the player's state and can push to it.
// {token, version, channel}: the token of the token exchange names the player; an unknown or
// expired one is refused. {uid} (no token): that player, as the game tests enter.
Handler.prototype.enter = function (msg, session, next) {
  const app = this.app;
  const hasToken = msg.token !== undefined && msg.token !== null && msg.token !== '';
  shared.call('enter', { token: hasToken ? String(msg.token) : undefined, uid: msg.uid }, (err, r) => {
    if (err) return next(null, { errcode: 500, errmsg: '服务器内部错误' });
    if (r.refuse) return next(null, r.refuse);
    const reply = () => {
      next(null, { code: 200, uid: hasToken ? r.uid : (msg.uid || 1), serverId: app.getServerId() });
      if (r.after) setTimeout(() => act(app, session.id, r.after), 100);
    };
    const keep = () => {
      if (!r.account) return reply();
      // The back-ends tell the accounts of the token exchange from the demo players by it,
      // and a player past the tutorial by the kind.
      session.set('account', r.account);
      session.set('kind', r.kind || 'new');
      session.pushAll(() => reply());
    };
    if (session.uid) return keep();
    session.bind(String(r.uid), (bindErr) => {
      if (bindErr) return next(null, { code: 500, error: String(bindErr) });
      // A closed connection leaves the hall's queues.
      session.on('closed', () => leftHall(app, String(r.uid), session.id));
      keep();
    });
  });
};

function leftHall(app, uid, sid) {
  const halls = app.getServersByType('hall') || [];
  if (halls.length === 0) return;
  app.rpc.hall.hallRemote.left.toServer(halls[0].id, uid, sid, () => {});
}

// A drop closes the connection as a network loss would; a kick tells the client first.
function act(app, sid, what) {
  const sessions = app.get('sessionService');
  const full = sessions.get(sid);
  if (!full) return;
  if (what === 'kick') sessions.kickBySessionId(sid, 'kick', () => {});
  else full.__socket__.disconnect();
}
module.exports.act = act;

Handler.prototype.echo = function (msg, session, next) {
  const echo = Object.assign({}, msg);
  delete echo.__route__;  // added by the framework
  next(null, { code: 200, echo });
};

// Answers, then pushes msg.body on msg.route to this session after msg.delayMs.
Handler.prototype.push = function (msg, session, next) {
  const app = this.app;
  const route = msg.route || 'onTestPush';
  next(null, { code: 200 });
  setTimeout(() => {
    app.components.__connector__.send(null, route, msg.body || { hello: 'push' }, [session.id], { isPush: true },
      () => {});
  }, msg.delayMs || 20);
};

// Answers, then kicks this session.
Handler.prototype.kick = function (msg, session, next) {
  const app = this.app;
  next(null, { code: 200 });
  setTimeout(() => {
    app.get('sessionService').kickBySessionId(session.id, 'kick', () => {});
  }, msg.delayMs || 20);
};

// Never answers: for the clients' time-outs.
Handler.prototype.silent = function (msg, session, next) {
  setTimeout(() => next(null, { code: 200, late: true }), 60000).unref();
};
