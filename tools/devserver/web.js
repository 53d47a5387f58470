'use strict';
// The web services on one loopback port: gate, login token, version check,
// the error log, static files of the resource update, and a few test helpers.
const http = require('http');
const fs = require('fs');
const path = require('path');
const url = require('url');
const querystring = require('querystring');

const staticRoot = path.join(__dirname, 'static');
const errorLog = [];

function json(res, value) {
  const body = JSON.stringify(value);
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(body) });
  res.end(body);
}

exports.start = function (ports) {
  const server = http.createServer((req, res) => {
    const u = url.parse(req.url);
    const query = querystring.parse(u.query || '');
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const raw = Buffer.concat(chunks).toString('utf8');
      const form = querystring.parse(raw);
      const p = u.pathname;
      if (req.method === 'POST' && p === '/gate/queryEntry') {
        return json(res, { code: 200, host: '127.0.0.1', port: ports.connector });
      }
      if (req.method === 'POST' && p === '/auth/getTokenByLengJing') {
        return json(res, { code: 200, token: 'demo-token-' + (form.uid || 'guest'), uid: form.uid || 'guest' });
      }
      if (req.method === 'POST' && p === '/mobile/version/check') {
        return json(res, { code: 200, version: form.version || '1.0.0', update: false, MD5_REMOTE: 'demo' });
      }
      if (req.method === 'GET' && p === '/clientError') {
        errorLog.push(query);
        res.writeHead(200, { 'Content-Type': 'text/plain' });
        return res.end('ok');
      }
      // Test helpers: what the error log received, an echo, a text reply, a reply that never comes.
      if (p === '/_test/errors') return json(res, errorLog);
      if (p === '/_test/echo') {
        return json(res, { method: req.method, query, body: raw, contentType: req.headers['content-type'] || null });
      }
      if (p === '/_test/text') {
        res.writeHead(200, { 'Content-Type': 'text/plain' });
        return res.end('this is not json');
      }
      if (p === '/_test/hang') return;  // left open on purpose
      if (req.method === 'GET') {
        let name = null;
        try {
          name = decodeURIComponent(p);
        } catch (e) {
          // A malformed escape names no file; it must not take the server down.
        }
        const file = name === null ? '' : path.normalize(path.join(staticRoot, name));
        if (file.startsWith(staticRoot + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile()) {
          const data = fs.readFileSync(file);
          res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': data.length });
          return res.end(data);
        }
      }
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    });
  });
  server.listen(ports.http, '127.0.0.1');
  return server;
};
