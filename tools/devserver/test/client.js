'use strict';
// A small Pomelo client over raw TCP for the devserver's own tests:
// handshake, requests with JSON bodies (replies raw-deflated JSON), pushes,
// kicks and the close of the connection.
const net = require('net');
const zlib = require('zlib');
const { Package, Message } = require('pomelo-protocol');

class Client {
  static connect(port) {
    return new Promise((resolve, reject) => {
      const c = new Client();
      c.socket = net.connect({ host: '127.0.0.1', port });
      c.buffer = Buffer.alloc(0);
      c.pending = new Map();
      c.nextId = 1;
      c.kicked = false;
      c.pushes = [];          // {route, body} in arrival order
      c.arrivals = [];        // every push ever received, in arrival order (never taken away)
      c.pushWaiters = [];
      c.routeOfCode = {};     // the handshake's route dictionary, reversed
      c.closed = new Promise((r) => c.socket.on('close', () => {
        for (const p of c.pending.values()) p.reject(new Error('closed'));
        c.pending.clear();
        r();
      }));
      c.socket.on('error', (e) => reject(e));
      c.socket.on('data', (d) => c.onData(d));
      c.onHandshake = (body) => {
        if (body.code !== 200) return reject(new Error('handshake ' + JSON.stringify(body)));
        const dict = (body.sys && body.sys.dict) || {};
        for (const [route, code] of Object.entries(dict)) c.routeOfCode[code] = route;
        c.socket.write(Package.encode(Package.TYPE_HANDSHAKE_ACK));
        resolve(c);
      };
      c.socket.on('connect', () => {
        c.socket.write(Package.encode(Package.TYPE_HANDSHAKE,
          Buffer.from(JSON.stringify({ sys: { type: 'test', version: '0.0.1' }, user: {} }))));
      });
    });
  }

  onData(d) {
    this.buffer = Buffer.concat([this.buffer, d]);
    while (this.buffer.length >= 4) {
      const len = (this.buffer[1] << 16) | (this.buffer[2] << 8) | this.buffer[3];
      if (this.buffer.length < 4 + len) break;
      const type = this.buffer[0];
      const body = this.buffer.subarray(4, 4 + len);
      this.buffer = this.buffer.subarray(4 + len);
      if (type === Package.TYPE_HANDSHAKE) this.onHandshake(JSON.parse(body.toString('utf8')));
      else if (type === Package.TYPE_HEARTBEAT) this.socket.write(Package.encode(Package.TYPE_HEARTBEAT));
      else if (type === Package.TYPE_KICK) this.kicked = true;
      else if (type === Package.TYPE_DATA) {
        const m = Message.decode(body);
        if (m.type === Message.TYPE_RESPONSE && this.pending.has(m.id)) {
          const p = this.pending.get(m.id);
          this.pending.delete(m.id);
          p.resolve(JSON.parse(zlib.inflateRawSync(m.body).toString('utf8')));
        } else if (m.type === Message.TYPE_PUSH) {
          const route = typeof m.route === 'number' ? this.routeOfCode[m.route] : m.route;
          let pushed;
          try {
            pushed = JSON.parse(zlib.inflateRawSync(m.body).toString('utf8'));
          } catch (e) {
            pushed = { undecoded: m.body.length };
          }
          this.pushes.push({ route, body: pushed });
          this.arrivals.push({ route, body: pushed });
          this.pushWaiters = this.pushWaiters.filter((w) => !w());
        }
      }
    }
  }

  request(route, body, timeoutMs = 5000) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error('no reply to ' + route));
      }, timeoutMs);
      this.pending.set(id, {
        resolve: (v) => { clearTimeout(timer); resolve(v); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
      const msg = Message.encode(id, Message.TYPE_REQUEST, 0, route, Buffer.from(JSON.stringify(body || {})));
      this.socket.write(Package.encode(Package.TYPE_DATA, msg));
    });
  }

  // A notify: no id, no reply.
  notify(route, body) {
    const msg = Message.encode(0, Message.TYPE_NOTIFY, 0, route, Buffer.from(JSON.stringify(body || {})));
    this.socket.write(Package.encode(Package.TYPE_DATA, msg));
  }

  // The first push on route (after the ones already taken), removed from the list.
  nextPush(route, timeoutMs = 3000) {
    return new Promise((resolve, reject) => {
      const take = () => {
        const i = this.pushes.findIndex((p) => p.route === route);
        if (i < 0) return false;
        clearTimeout(timer);
        resolve(this.pushes.splice(i, 1)[0].body);
        return true;
      };
      const timer = setTimeout(() => {
        this.pushWaiters = this.pushWaiters.filter((w) => w !== take);
        reject(new Error('no push on ' + route));
      }, timeoutMs);
      if (!take()) this.pushWaiters.push(take);
    });
  }

  close() {
    this.socket.destroy();
    return this.closed;
  }
}

module.exports = Client;
