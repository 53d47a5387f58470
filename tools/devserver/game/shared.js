'use strict';
// The connector's and the back-ends' calls to the state the master keeps
// (control.js): POSTs of JSON to its /_internal/ routes on the HTTP port.
const http = require('http');
const ports = require('../ports')();

// cb(err, reply): err when the master did not answer with JSON.
exports.call = function (route, body, cb) {
  const data = Buffer.from(JSON.stringify(body || {}), 'utf8');
  const req = http.request({ host: '127.0.0.1', port: ports.http, path: '/_internal/' + route, method: 'POST',
    headers: { 'Content-Type': 'application/json', 'Content-Length': data.length } }, (res) => {
    const chunks = [];
    res.on('data', (c) => chunks.push(c));
    res.on('end', () => {
      let reply = null;
      try {
        reply = JSON.parse(Buffer.concat(chunks).toString('utf8'));
      } catch (e) {
        return cb(new Error('the master gave no JSON for ' + route));
      }
      cb(null, reply);
    });
  });
  req.on('error', (err) => cb(err));
  req.setTimeout(5000, () => req.destroy(new Error('the master did not answer ' + route)));
  req.end(data);
};
