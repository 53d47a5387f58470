'use strict';
module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// Binds the session to the player, so back-ends find the player's state and can push to it.
Handler.prototype.enter = function (msg, session, next) {
  const uid = String(msg.uid || 1);
  const reply = () => next(null, { code: 200, uid: msg.uid || 1, serverId: this.app.getServerId() });
  if (session.uid) return reply();
  session.bind(uid, (err) => {
    if (err) return next(null, { code: 500, error: String(err) });
    reply();
  });
};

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
