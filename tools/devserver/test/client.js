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
      c.closed = new Promise((r) => c.socket.on('close', () => {
        for (const p of c.pending.values()) p.reject(new Error('closed'));
        c.pending.clear();
        r();
      }));
      c.socket.on('error', (e) => reject(e));
      c.socket.on('data', (d) => c.onData(d));
      c.onHandshake = (body) => {
        if (body.code !== 200) return reject(new Error('handshake ' + JSON.stringify(body)));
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

  close() {
    this.socket.destroy();
    return this.closed;
  }
}

module.exports = Client;
