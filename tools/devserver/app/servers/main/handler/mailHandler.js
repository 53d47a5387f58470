'use strict';
// The player's mailbox as the hub's badges see it: mails with an award not yet
// claimed, and plain mails not yet read. The test route sends one and pushes "newMail".
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function mailbox(session) {
  return players.area(session, 'mail', () => ({ mails: [], nextId: 1 }));
}

// {} -> {awardNum: award mails not claimed}
Handler.prototype.checkAward = function (msg, session, next) {
  next(null, { code: 200, awardNum: mailbox(session).mails.filter((m) => m.award && !m.claimed).length });
};

// {} -> {count: plain mails not read}
Handler.prototype.checkMail = function (msg, session, next) {
  next(null, { code: 200, count: mailbox(session).mails.filter((m) => !m.award && !m.read).length });
};

// Test helper: {award?: boolean, title?} a mail arrives; the player hears "newMail" {mailid}.
Handler.prototype._testSendMail = function (msg, session, next) {
  const box = mailbox(session);
  const mail = { mailid: box.nextId++, award: Boolean(msg && msg.award), title: (msg && msg.title) || '系统邮件',
    read: false, claimed: false };
  box.mails.push(mail);
  next(null, { code: 200, mailid: mail.mailid });
  players.push(this.app, session, 'newMail', { mailid: mail.mailid });
};

// Test helper: every mail read and every award claimed (as the mailbox screen would).
Handler.prototype._testReadAll = function (msg, session, next) {
  for (const m of mailbox(session).mails) {
    m.read = true;
    if (m.award) m.claimed = true;
  }
  next(null, { code: 200 });
};
