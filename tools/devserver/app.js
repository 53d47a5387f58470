'use strict';
// The simulated game server: a Pomelo application with a raw-TCP connector,
// back-ends "main", "battle" and "hall", and the web endpoints on one HTTP port.
// The same file runs the master and, as its children, every server.
const net = require('net');
const path = require('path');
const zlib = require('zlib');
const ports = require('./ports')();

// stdout carries only the ready line; everything else goes to stderr.
const writeStdout = process.stdout.write.bind(process.stdout);
process.stdout.write = process.stderr.write.bind(process.stderr);
console.log = console.error;
console.info = console.error;

const noDelayMarked = Symbol('noDelay');

// Everything binds to loopback, including Pomelo's rpc and admin servers.
const listen = net.Server.prototype.listen;
net.Server.prototype.listen = function (...args) {
  if (typeof args[0] === 'number' || (typeof args[0] === 'string' && /^\d+$/.test(args[0]))) {
    if (typeof args[1] !== 'string') args.splice(1, 0, '127.0.0.1');
  } else if (args[0] && typeof args[0] === 'object' && args[0].port !== undefined && !args[0].host) {
    args[0] = Object.assign({}, args[0], { host: '127.0.0.1' });
  }
  if (!this[noDelayMarked]) {
    this[noDelayMarked] = true;
    this.on('connection', (socket) => socket.setNoDelay(true));
  }
  return listen.apply(this, args);
};

// Every socket here carries small requests and replies. With Nagle's algorithm a write that
// follows an unacknowledged one waits for the peer's delayed ACK (40 ms on Linux): the rpc
// library writes a packet's header and body apart, and a reply that follows a heartbeat waits
// too. So no socket of the server, accepted (above) or connected (here), delays its writes.
const connect = net.Socket.prototype.connect;
net.Socket.prototype.connect = function (...args) {
  this.setNoDelay(true);
  return connect.apply(this, args);
};

// Pomelo reads its server lists with require(); give it the ones of our ports.
function provideConfig(file, value) {
  const full = path.join(__dirname, 'config', file);
  const Module = require('module');
  const m = new Module(full, module);
  m.filename = full;
  m.loaded = true;
  m.exports = value;
  require.cache[full] = m;
}
provideConfig('master.json', { development: { id: 'master-server-1', host: '127.0.0.1', port: ports.master } });
provideConfig('servers.json', {
  development: {
    connector: [{ id: 'connector-server-1', host: '127.0.0.1', port: ports.connectorRpc, clientHost: '127.0.0.1',
      clientPort: ports.connector, frontend: true }],
    main: [{ id: 'main-server-1', host: '127.0.0.1', port: ports.main }],
    battle: [{ id: 'battle-server-1', host: '127.0.0.1', port: ports.battle }],
    hall: [{ id: 'hall-server-1', host: '127.0.0.1', port: ports.hall }],
  },
});

// Children that outlive their master would hold the ports.
const children = [];
if (!process.argv.some((a) => a.startsWith('id='))) {
  const cp = require('child_process');
  const spawn = cp.spawn;
  cp.spawn = function (...args) {
    const child = spawn.apply(this, args);
    children.push(child);
    return child;
  };
} else {
  const parent = process.ppid;
  setInterval(() => {
    try { process.kill(parent, 0); } catch (e) { process.exit(0); }
  }, 500).unref();
}

// Node 20 rejects socket.write(msg, {binary: true}, cb): the handshake reply would never leave.
const TcpSocket = require('pomelo/lib/connectors/hybrid/tcpsocket');
TcpSocket.prototype.send = function (msg, encode, cb) {
  this._socket.write(msg, typeof encode === 'function' ? encode : cb);
};

const pomelo = require('pomelo');
const Message = require('pomelo-protocol').Message;

// Responses and pushes: schema-coded bodies as they are, JSON bodies raw-deflated.
function encodeBody(hc, route, body) {
  if (hc.protobuf && hc.protobuf.getProtos().server[route]) return hc.protobuf.encode(route, body);
  return zlib.deflateRawSync(Buffer.from(JSON.stringify(body), 'utf8'));
}
function encode(reqId, route, body) {
  const hc = this.connector;
  if (reqId) {
    if (!route || !body) return null;
    return Message.encode(reqId, Message.TYPE_RESPONSE, 0, null, encodeBody(hc, route, body));
  }
  if (!route || !body) return null;
  let compress = 0;
  let r = route;
  const dict = hc.dictionary && hc.dictionary.getDict();
  if (dict && hc.useDict && dict[route]) {
    r = dict[route];
    compress = 1;
  }
  return Message.encode(0, Message.TYPE_PUSH, compress, r, encodeBody(hc, route, body));
}

const app = pomelo.createApp();
app.set('name', 'zentrove-devserver');

app.configure('development', 'connector', () => {
  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat: parseInt(process.env.ZENTROVE_DEVSERVER_HEARTBEAT || '10', 10),
    useDict: true,
    useProtobuf: true,
    encode,
  });
});

// Pomelo loads a back-end's handlers at its first request: the test routes' questions are taken from the start.
app.configure('development', 'main', () => require('./game/story').serve(app));

if (app.getServerType() === 'master') {
  // Faults asked on the command line (run --faults), in force from the first request.
  const Control = require('./control');
  const control = new Control({ tokenTtlSeconds: Number(process.env.ZENTROVE_DEVSERVER_TOKEN_TTL) || 86400 });
  const kindError = control.setPlayersKind(process.env.ZENTROVE_DEVSERVER_PLAYERS || 'new');
  if (kindError) {
    console.error('devserver: --players: ' + kindError);
    process.exit(64);
  }
  const asked = Control.parseFaultList(process.env.ZENTROVE_DEVSERVER_FAULTS || '');
  const faultError = asked.error || control.setFaults(asked.pairs || {});
  if (faultError) {
    console.error('devserver: --faults: ' + faultError);
    process.exit(64);
  }
  // A port where nothing listens: the gate's answer for a connector that cannot be reached.
  const unused = net.createServer();
  unused.listen(0, '127.0.0.1', () => {
    control.refusingPort = unused.address().port;
    unused.close();
  });
  require('./web').start(ports, control);
  const stop = () => {
    for (const c of children) {
      try { c.kill('SIGTERM'); } catch (e) { /* gone already */ }
    }
    setTimeout(() => process.exit(0), 300);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  // Ready once every server accepts connections.
  const wanted = [ports.connector, ports.connectorRpc, ports.main, ports.battle, ports.http, ports.hall];
  const probe = (port) => new Promise((resolve) => {
    const s = net.connect({ host: '127.0.0.1', port }, () => { s.destroy(); resolve(true); });
    s.on('error', () => resolve(false));
  });
  const waitReady = async () => {
    for (;;) {
      const up = await Promise.all(wanted.map(probe));
      if (up.every(Boolean)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    // The back-ends register with the master a moment after they listen.
    await new Promise((r) => setTimeout(r, 500));
    writeStdout(JSON.stringify({ ready: true, host: '127.0.0.1', connector: ports.connector, http: ports.http,
      master: ports.master, main: ports.main, battle: ports.battle, hall: ports.hall }) + '\n');
  };
  waitReady();
}

app.start();

// The battle back-end takes the duel test routes' questions from the master.
if (app.getServerType() === 'battle') require('./game/duels').init(app);
// The hall back-end takes its settings and test questions from the master from the start.
if (app.getServerType() === 'hall') require('./game/hallServer').of(app);

// Drops and kicks asked for the connections bound now (/_test/faults?...&now=1) reach the connector so.
if (app.getServerType() === 'connector') {
  const shared = require('./game/shared');
  const { act } = require('./app/servers/connector/handler/entryHandler');
  let asking = false;
  setInterval(() => {
    if (asking) return;
    asking = true;
    shared.call('now', {}, (err, r) => {
      asking = false;
      if (err || !r || !Array.isArray(r.actions) || r.actions.length === 0) return;
      const sessions = app.get('sessionService');
      const bound = [];
      sessions.forEachBindedSession((s) => bound.push(s.id));
      for (const what of r.actions) for (const sid of bound) act(app, sid, what);
    });
  }, 100).unref();
}

process.on('uncaughtException', (err) => {
  console.error('devserver: uncaught', err && err.stack ? err.stack : err);
});
