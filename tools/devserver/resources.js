'use strict';
// The resource server of the MD5 update: the list of one folder's files as
// "asset/md5_new.json.<id>.txt" and each file as "asset/<name>.<md5>" (or
// under its plain name), with counters the tests read.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const md5 = (bytes) => crypto.createHash('md5').update(bytes).digest('hex');
const PLATFORM_FOLDERS = { gtxAndroid: 'Android', gtxiOs: 'iOS', gtxWindows: 'Windows' };

function walk(root, dir, out) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(root, full, out);
    else if (entry.isFile()) out.push(path.relative(root, full).split(path.sep).join('/'));
  }
}

class Resources {
  constructor(root) {
    this.root = path.resolve(root);
    this.tampered = new Set();
    this.delayMs = 0;
    this.resetCounters();
    this.rescan();
  }

  resetCounters() {
    this.requests = {};
    this.downloads = 0;
    this.inFlight = 0;
    this.maxInFlight = 0;
  }

  // Reads the folder again: names, MD5s, the list and its id.
  rescan() {
    const names = [];
    if (fs.existsSync(this.root)) walk(this.root, this.root, names);
    names.sort();
    this.files = new Map();
    const list = {};
    for (const name of names) {
      // The served lists are never themselves resources.
      if (name === 'md5.json' || name.startsWith('md5_new.json')) continue;
      const sum = md5(fs.readFileSync(path.join(this.root, name)));
      this.files.set(name, sum);
      const entry = { md5: sum, update: 1 };
      const folder = name.split('/').find((part) => PLATFORM_FOLDERS[part]);
      if (folder) entry.platform = PLATFORM_FOLDERS[folder];
      list[name] = entry;
    }
    this.listText = JSON.stringify(list);
    this.id = md5(this.listText);
    return { id: this.id, files: this.files.size };
  }

  count(p) {
    this.requests[p] = (this.requests[p] || 0) + 1;
  }

  stats() {
    return { id: this.id, requests: this.requests, downloads: this.downloads, inFlight: this.inFlight,
      maxInFlight: this.maxInFlight };
  }

  // The file a request names, or null: a known name, plain or followed by "." and its MD5.
  lookup(name) {
    if (this.files.has(name)) return { name, md5: this.files.get(name) };
    const dot = name.lastIndexOf('.');
    if (dot < 0) return null;
    const base = name.slice(0, dot);
    const sum = name.slice(dot + 1);
    if (!this.files.has(base)) return null;
    if (this.files.get(base) !== sum && !this.tampered.has(base)) return null;
    return { name: base, md5: sum };
  }

  // Answers GET /asset/...; false when the path is not the resource server's.
  serve(p, res) {
    if (!p.startsWith('/asset/')) return false;
    let name = null;
    try {
      name = decodeURIComponent(p.slice('/asset/'.length));
    } catch (e) {
      // A malformed escape names nothing; it must not take the server down.
    }
    this.count(p);
    if (name !== null && name === 'md5_new.json.' + this.id + '.txt') {
      return this.send(res, Buffer.from(this.listText, 'utf8'), false), true;
    }
    const hit = name === null ? null : this.lookup(name);
    const full = hit ? path.resolve(this.root, hit.name) : null;
    if (!full || !full.startsWith(this.root + path.sep) || !fs.existsSync(full)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return true;
    }
    let data = fs.readFileSync(full);
    if (this.tampered.has(hit.name)) data = Buffer.concat([data, Buffer.from('tampered')]);
    this.send(res, data, true);
    return true;
  }

  send(res, data, isFile) {
    if (isFile) {
      this.downloads += 1;
      this.inFlight += 1;
      this.maxInFlight = Math.max(this.maxInFlight, this.inFlight);
    }
    const finish = () => {
      if (isFile) this.inFlight -= 1;
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': data.length });
      res.end(data);
    };
    // Held a moment on request, so that concurrent downloads overlap visibly.
    if (this.delayMs > 0) setTimeout(finish, this.delayMs);
    else finish();
  }
}

module.exports = Resources;
