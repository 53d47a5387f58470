'use strict';
// The web services on one loopback port: gate, login token, version check,
// the error log, the resource server of the update, and a few test helpers.
const http = require('http');
const path = require('path');
const url = require('url');
const querystring = require('querystring');

const Control = require('./control');
const Resources = require('./resources');

const defaultResourceDir = path.join(__dirname, 'static', 'asset');
const errorLog = [];

function json(res, value) {
  const body = JSON.stringify(value);
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(body) });
  res.end(body);
}

function readBody(raw, contentType) {
  if (/application\/json/.test(contentType || '')) {
    try {
      const v = JSON.parse(raw);
      return v && typeof v === 'object' ? v : {};
    } catch (e) {
      return {};
    }
  }
  return querystring.parse(raw);
}

// control: the shared accounts, faults and counters (control.js); made here when not given.
exports.start = function (ports, control) {
  control = control || new Control();
  const resources = new Resources(process.env.ZENTROVE_DEVSERVER_RESOURCE_DIR || defaultResourceDir);
  const web = 'http://127.0.0.1:' + ports.http;
  const resourceServer = web + '/';
  const urls = { resource: resourceServer, errorLog: web + '/clientError', web: web + '/', download: web + '/download/zentrove.apk',
    share: web + '/share' };
  const server = http.createServer((req, res) => {
    const u = url.parse(req.url);
    const query = querystring.parse(u.query || '');
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const raw = Buffer.concat(chunks).toString('utf8');
      const form = readBody(raw, req.headers['content-type']);
      const p = u.pathname;
      resources.hostile = control.faults.resources === 'hostile';
      if (req.method === 'POST' && p === '/gate/queryEntry') return json(res, control.gate(ports));
      if (req.method === 'POST' && p === '/auth/getTokenByLengJing') return json(res, control.exchange(form));
      if (req.method === 'POST' && p === '/mobile/version/check') {
        // "data" goes onto the client's public configuration; its "version" asks for nothing unless told to.
        return json(res, control.versionReply(form, urls, resources.id));
      }
      // The other processes' way to the shared state (loopback only, like everything here).
      if (req.method === 'POST' && p === '/_internal/enter') return json(res, control.enter(form));
      if (req.method === 'POST' && p === '/_internal/account') return json(res, control.account());
      if (p === '/_internal/now') return json(res, { actions: control.takeNow() });
      if (req.method === 'POST' && p === '/_internal/reportAccount') return json(res, control.reportAccount(form));
      if (req.method === 'POST' && p === '/_internal/reportGuides') return json(res, control.reportGuides(form));
      if (p === '/_internal/battleTasks') return json(res, { tasks: control.takeBattleTasks() });
      if (req.method === 'POST' && p === '/_internal/battleAnswer') return json(res, control.battleAnswer(form));
      if (p === '/_internal/mainTasks') return json(res, { tasks: control.takeTasks('main') });
      if (p === '/_internal/hallTasks') {
        return json(res, { tasks: control.takeTasks('hall'), settings: { timeoutMs: control.faults.hallTimeout } });
      }
      // The hall for the tests, answered by the hall back-end: /_test/hall (the queues, the wait in force and the
      // counters) and /_test/hall/bot?type=1|2|3 (a simulated player queues in that mode).
      if (p === '/_test/hall' || p === '/_test/hall/bot') {
        return control.askBackend('hall', { kind: p === '/_test/hall' ? 'state' : 'bot', query }, (status, body) => {
          res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
          res.end(JSON.stringify(body === undefined ? null : body));
        });
      }
      // The story progress for the tests, answered by "main": /_test/story (read), /_test/story/set (replace it:
      // progress=C-L-P-F,... or upTo=C-L[&pass=P]), both for the last player who entered or ?uid=N;
      // /_test/story/duel?life=N&window=MS&grace=MS (or clear=1): the options of the story duels made from now on.
      if (p === '/_test/story' || p === '/_test/story/set' || p === '/_test/story/duel') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        const kind = p === '/_test/story' ? 'story' : p === '/_test/story/set' ? 'storySet' : 'storyDuel';
        return control.askBackend('main', { kind, uid, query }, (status, body) => {
          res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
          res.end(JSON.stringify(body === undefined ? null : body));
        });
      }
      // The hero for the tests, answered by "main": /_test/hero (its card, both spent counters, the exp and the
      // pool) and /_test/hero/exp?exp=N (the account's exp set and told to the player first), for the last player
      // who entered or ?uid=N.
      if (p === '/_test/hero' || p === '/_test/hero/exp') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: p === '/_test/hero' ? 'hero' : 'heroExp', uid, query },
          (status, body) => {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            res.end(JSON.stringify(body === undefined ? null : body));
          });
      }
      // A player's decks for the tests, answered by "main": /_test/decks (every deck with its card order ids and
      // the card ids they stand for), and /_test/guides/set?name=G&step=N (that guide's passed steps become N; the
      // client reads them at its next login), for the last player who entered or ?uid=N.
      if (p === '/_test/decks' || p === '/_test/guides/set') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: p === '/_test/decks' ? 'decks' : 'guideSet', uid, query },
          (status, body) => {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            res.end(JSON.stringify(body === undefined ? null : body));
          });
      }
      // A player's cards and account for the tests, answered by "main": /_test/cards/add?cardid=C&count=N[&vip=1]
      // (cards join as a reward's do, the over-capacity push included), /_test/cards/cap?cap=N and
      // /_test/account/set?coin=N&diamond=N and /_test/cards (the owned cards and the account), for the last player who entered or ?uid=N;
      // /_test/decompose[?fragments=N] (the fragment count, set first when given, and the cards decomposed).
      const cardTasks = { '/_test/cards': 'cardsList', '/_test/cards/add': 'cardsAdd', '/_test/cards/cap': 'cardsCap',
        '/_test/account/set': 'cardsAccount', '/_test/decompose': 'cardsDecompose' };
      if (cardTasks[p]) {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: cardTasks[p], uid, query }, (status, body) => {
          res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
          res.end(JSON.stringify(body === undefined ? null : body));
        });
      }
      // The fragment exchange for the tests, answered by "main": /_test/fragment (the count, the offers, what was
      // composed, the cards and the account) and /_test/fragment/set?fragment=N[&left=MS], for the last player or ?uid=N.
      if (p === '/_test/fragment' || p === '/_test/fragment/set') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: p === '/_test/fragment' ? 'fragmentRead' : 'fragmentSet', uid, query },
          (status, body) => {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            res.end(JSON.stringify(body === undefined ? null : body));
          });
      }
      // The shop for the tests, answered by "main": /_test/shop (what was bought, the cards owned, the account) and
      // /_test/shop/set?coin=N&diamond=N&vxticket=N&luck=N&luck2=N&recharged=0|1, for the last player or ?uid=N.
      if (p === '/_test/shop' || p === '/_test/shop/set') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: p === '/_test/shop' ? 'shop' : 'shopSet', uid, query },
          (status, body) => {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            res.end(JSON.stringify(body === undefined ? null : body));
          });
      }
      // A player's towers for the tests, answered by "main": /_test/tower (read), /_test/tower/set?chapter=C
      // [&progress=P][&power=W][&resetNum=N] and /_test/tower/power?chapter=C&delta=D (or &empty=1, pushed).
      const towerTasks = { '/_test/tower': 'tower', '/_test/tower/set': 'towerSet', '/_test/tower/power': 'towerPower' };
      if (towerTasks[p]) {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: towerTasks[p], uid, query }, (status, body) => {
          res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
          res.end(JSON.stringify(body === undefined ? null : body));
        });
      }
      // The dig for the tests, answered by "main": /_test/dig (the record) and
      // /_test/dig/set?status=S&remaintime=MS&digid=D (replaced), for the last player who entered or ?uid=N.
      if (p === '/_test/dig' || p === '/_test/dig/set') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: p === '/_test/dig' ? 'digRead' : 'digSet', uid, query },
          (status, body) => {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            res.end(JSON.stringify(body === undefined ? null : body));
          });
      }
      // VIP for the tests, answered by "main": /_test/vip (the level, time left and today's claims) and
      // /_test/vip/set?level=L[&days=D] (VIP L for D days, 30 by default, pushed as a purchase), for the last player
      // who entered or ?uid=N.
      if (p === '/_test/vip' || p === '/_test/vip/set') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: p === '/_test/vip' ? 'vipRead' : 'vipSet', uid, query },
          (status, body) => {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            res.end(JSON.stringify(body === undefined ? null : body));
          });
      }
      // Payments (answered by "main", payHandler): the channel's pay-notify address POST /iap/buyIAPLengJing {eid, uid,
      // total, count} and the web payment page /alipay/alipayapi.php?eid=E&uid=U record a pending payment; the tests'
      // /_test/pay[?uid=N] reads them and /_test/pay/complete?id=N (or ?uid=N, the last player's oldest pending one)
      // completes one: diamonds credited or VIP set, and pushed.
      if ((req.method === 'POST' && p === '/iap/buyIAPLengJing') || p === '/alipay/alipayapi.php') {
        const web = p === '/alipay/alipayapi.php';
        const q = Object.assign({}, web ? query : form, { from: web ? 'alipay' : 'lengjing' });
        return control.askBackend('main', { kind: 'payRecord', uid: q.uid, query: q }, (status, body) => {
          if (!web) {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            return res.end(JSON.stringify(body === undefined ? null : body));
          }
          res.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8' });
          res.end(status === 200 ? '<html><body>支付已提交，请返回游戏</body></html>'
            : '<html><body>支付失败</body></html>');
        });
      }
      if (p === '/_test/pay' || p === '/_test/pay/complete') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: p === '/_test/pay' ? 'payRead' : 'payComplete', uid, query },
          (status, body) => {
            res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
            res.end(JSON.stringify(body === undefined ? null : body));
          });
      }
      // Another player's world chat line for the tests, answered by "main": /_test/chat/say?text=T[&nickname=N&uid=U].
      if (p === '/_test/chat/say') {
        return control.askBackend('main', { kind: 'chatSay', query }, (status, body) => {
          res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
          res.end(JSON.stringify(body === undefined ? null : body));
        });
      }
      // Broadcasts for the tests, answered by "main": /_test/broadcast?kind=system&msg=M[&dtime=MS&timeout=MS],
      // ?kind=card&playername=N&cardid=C[&type=0|1] or ?kind=common&msg=M (raw=TEXT: that text as the body), pushed
      // to the last player who entered or ?uid=N.
      if (p === '/_test/broadcast') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        return control.askBackend('main', { kind: 'broadcast', uid, query }, (status, body) => {
          res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
          res.end(JSON.stringify(body === undefined ? null : body));
        });
      }
      // Duels for the tests: start one for a player (the last who entered, or ?uid=N), and read its state.
      // /_test/duel/chat?chatid=K (&uid=N, &side=player1|player2): the player's opponent (or that side) chats.
      if (p === '/_test/duel/start' || p === '/_test/duel' || p === '/_test/duel/chat') {
        const uid = query.uid !== undefined ? String(query.uid) : control.lastEnteredUid;
        const task = p === '/_test/duel/start' ? control.duelStartTask(query)
          : p === '/_test/duel/chat' ? { kind: 'chat', uid, chatid: query.chatid, side: query.side }
            : { kind: 'state', uid };
        return control.askBattle(task, (status, body) => {
          res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8' });
          res.end(JSON.stringify(body === undefined ? null : body));
        });
      }
      // Faults, counters and tokens for the tests.
      if (p === '/_test/faults') {
        const pairs = Object.assign({}, query);
        if (pairs.clear !== undefined) {
          delete pairs.clear;
          control.faults = Control.noFaults();
          control.pendingNow = [];
          control.dropArmedForRefusal = false;
        }
        const error = control.setFaults(pairs);
        if (error) {
          res.writeHead(400, { 'Content-Type': 'application/json; charset=utf-8' });
          return res.end(JSON.stringify({ error }));
        }
        return json(res, control.snapshot());
      }
      if (p === '/_test/counters') return json(res, control.snapshot());
      if (p === '/_test/counters/reset') {
        control.resetCounters();
        return json(res, control.snapshot());
      }
      // What the channel accounts made from now on are: /_test/players?kind=new|veteran.
      if (p === '/_test/players') {
        if (query.kind !== undefined) {
          const error = control.setPlayersKind(query.kind);
          if (error) {
            res.writeHead(400, { 'Content-Type': 'application/json; charset=utf-8' });
            return res.end(JSON.stringify({ error }));
          }
        }
        return json(res, { players: control.playersKind });
      }
      // The account a player was last told: ?uid=N, or the last told of any player.
      if (p === '/_test/accounts') {
        const entry = query.uid !== undefined ? control.told.get(String(query.uid)) : control.lastTold;
        if (!entry) {
          res.writeHead(404, { 'Content-Type': 'application/json; charset=utf-8' });
          return res.end(JSON.stringify({ error: 'no account told yet' }));
        }
        return json(res, entry);
      }
      // A player's guide steps as last passed (the last player to pass one, or ?uid=N); none yet: {uid: null, guides: {}}.
      if (p === '/_test/guides') {
        const entry = query.uid !== undefined ? control.guided.get(String(query.uid)) : control.lastGuided;
        return json(res, entry || { uid: null, guides: {} });
      }
      if (p === '/_test/tokens/expire') return json(res, { expired: control.expireTokens(query.account) });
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
      control.counters.notFound += 1;
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    });
  });
  server.listen(ports.http, '127.0.0.1');
  return server;
};
