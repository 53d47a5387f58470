'use strict';
// The web services on one loopback port: gate, login token, version check,
// the error log, the resource server of the update, and a few test helpers.
const http = require('http');
const path = require('path');
const url = require('url');
const querystring = require('querystring');

const Resources = require('./resources');

const defaultResourceDir = path.join(__dirname, 'static', 'asset');
const errorLog = [];

function json(res, value) {
  const body = JSON.stringify(value);
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(body) });
  res.end(body);
}

exports.start = function (ports) {
  const resources = new Resources(process.env.ZENTROVE_DEVSERVER_RESOURCE_DIR || defaultResourceDir);
  const resourceServer = 'http://127.0.0.1:' + ports.http + '/';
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
        // "data" goes onto the client's public configuration; without "version" no update is offered.
        return json(res, { code: 200, version: form.version || '1.0.0', update: false, MD5_REMOTE: resources.id,
          data: { MD5_REMOTE: resources.id, RESOUNRCE_SERVER: resourceServer } });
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
      // Resource-server helpers: counters, a held reply, tampered bytes, a new look at the folder.
      if (p === '/_test/resources') return json(res, resources.stats());
      if (p === '/_test/resources/reset') {
        resources.resetCounters();
        resources.tampered.clear();
        resources.delayMs = 0;
        return json(res, resources.stats());
      }
      if (p === '/_test/resources/rescan') return json(res, resources.rescan());
      if (p === '/_test/resources/delay') {
        resources.delayMs = Math.max(0, parseInt(query.ms || '0', 10) || 0);
        return json(res, { delayMs: resources.delayMs });
      }
      if (p === '/_test/resources/tamper') {
        if (query.on === '0') resources.tampered.delete(String(query.name));
        else resources.tampered.add(String(query.name));
        return json(res, { tampered: Array.from(resources.tampered) });
      }
      if (req.method === 'GET' && resources.serve(p, res)) return;
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    });
  });
  server.listen(ports.http, '127.0.0.1');
  return server;
};
