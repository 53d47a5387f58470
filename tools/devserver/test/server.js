'use strict';
// Starts tools/devserver/run on a free loopback base port for a test file and
// offers its HTTP routes: post(path, form) and get(path) give parsed JSON;
// enterPlayer(tag) signs in a new channel account through the token exchange.
const { spawn } = require('child_process');
const http = require('http');
const net = require('net');
const path = require('path');
const querystring = require('querystring');
const assert = require('node:assert');
const Client = require('./client');

function portFree(port) {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.once('error', () => resolve(false));
    s.listen(port, '127.0.0.1', () => s.close(() => resolve(true)));
  });
}

async function freeBase() {
  for (let i = 0; i < 200; i += 1) {
    const base = (20000 + Math.floor(Math.random() * 1200) * 10);
    let ok = true;
    for (let k = 0; k < 7 && ok; k += 1) ok = await portFree(base + k);
    if (ok) return base;
  }
  throw new Error('no free base port');
}

async function start(args = []) {
  for (let attempt = 0; attempt < 3; attempt += 1) {
    const base = await freeBase();
    const child = spawn(path.join(__dirname, '..', 'run'), ['--base-port', String(base), ...args],
      { stdio: ['ignore', 'pipe', process.env.ZENTROVE_DEVSERVER_VERBOSE ? 'inherit' : 'ignore'], detached: true });
    const ready = await new Promise((resolve) => {
      let line = '';
      const timer = setTimeout(() => resolve(null), 60000);
      child.stdout.on('data', (d) => {
        line += d.toString();
        const nl = line.indexOf('\n');
        if (nl >= 0) {
          clearTimeout(timer);
          try { resolve(JSON.parse(line.slice(0, nl))); } catch (e) { resolve(null); }
        }
      });
      child.on('exit', (code) => { clearTimeout(timer); resolve({ exited: code }); });
    });
    if (ready && ready.ready) return new Server(child, ready);
    try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* gone */ }
    if (ready && ready.exited === 64) throw new Error('devserver refused its arguments');
  }
  throw new Error('the devserver did not start');
}

function call(port, method, p, form) {
  return new Promise((resolve, reject) => {
    const body = form === undefined ? '' : querystring.stringify(form);
    const req = http.request({ host: '127.0.0.1', port, path: p, method,
      headers: { 'Content-Type': 'application/x-www-form-urlencoded', 'Content-Length': Buffer.byteLength(body) } },
    (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const text = Buffer.concat(chunks).toString('utf8');
        try { resolve({ status: res.statusCode, body: JSON.parse(text) }); } catch (e) { resolve({ status: res.statusCode, text }); }
      });
    });
    req.on('error', reject);
    req.end(body);
  });
}

class Server {
  constructor(child, ready) {
    this.child = child;
    this.http = ready.http;
    this.connector = ready.connector;
  }
  async post(p, form) { return (await call(this.http, 'POST', p, form || {})).body; }
  async get(p) { return (await call(this.http, 'GET', p)).body; }
  raw(method, p, form) { return call(this.http, method, p, form); }
  // The login form of a new channel account whose name starts with tag.
  static login(tag) {
    Server.seq = (Server.seq || 0) + 1;
    return { channelID: 'guanfang', channelUserID: tag + '-' + Server.seq + '-' + process.pid, token: 'sdk-token',
      userID: 'u1', username: 'tester', productCode: 'p1', version: '2.2.0' };
  }
  // Token exchange, then the connector entry with the token: {c, uid, token, form}.
  async enterPlayer(tag, form = Server.login(tag)) {
    const t = await this.post('/auth/getTokenByLengJing', form);
    const c = await Client.connect(this.connector);
    const reply = await c.request('connector.entryHandler.enter', { token: t.token, version: '2.2.0', channel: 'guanfang' });
    assert.strictEqual(reply.code, 200);
    return { c, uid: t.uid, token: t.token, form };
  }
  stop() {
    return new Promise((resolve) => {
      this.child.on('exit', () => resolve());
      try { process.kill(this.child.pid, 'SIGTERM'); } catch (e) { resolve(); }
    });
  }
}

module.exports = { start, login: (tag) => Server.login(tag) };
