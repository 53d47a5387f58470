/*
 * Keeps a table of unanswered requests over a transport and turns replies, time-outs and lost
 * connections into calls of each request's action. A connect moves the state from connecting to
 * connected once the handshake reply has code 200; before that, requests are refused at once. The
 * transport's close, error and kick events, a refused handshake and a handshake time-out all end
 * in onConnectionLost, which announces the loss and fails what still waits.
 */
#include "engine/net/CRemoteCall.h"

#include "engine/event/CEventBus.h"
#include "engine/net/CRemoteCallEvent.h"
#include "engine/protocol/Pomelo.h"
#include "engine/protocol/PomeloEvent.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
// Made on first use, so it goes at exit before the transport it points at.
std::unique_ptr<CRemoteCall>& instance() {
    static std::unique_ptr<CRemoteCall> held;
    return held;
}

// The connection's timers: on the real clock when the server keeps real time.
platform::Timers* timers() {
    auto* rt = platform::Runtime::current();
    return rt ? &rt->networkTimers() : nullptr;
}

// errorReply(202) gives {"errcode": 202}, a shape NetWorkCheckUtil::checkObjectData reports as an
// error.
Json errorReply(int code) { return Json{{"errcode", code}}; }
}  // namespace

CRemoteCall& CRemoteCall::o() {
    auto& held = instance();
    // An empty holder is filled again here, whether it was never set, destroyed or replaced by
    // null. An instance set beforehand keeps the socket client from being asked for.
    if (!held) held = std::make_unique<CRemoteCall>(Pomelo::getIns());
    return *held;
}

void CRemoteCall::setInstance(std::unique_ptr<CRemoteCall> replacement) { instance() = std::move(replacement); }

void CRemoteCall::destroyInstance() { instance().reset(); }

CRemoteCall::CRemoteCall(IRemoteTransport& transport) : _transport(transport) {
    // Each listener is kept in a member because the destructor must hand the same object back to
    // the transport to remove it.
    auto on = [this](const char* busEvent) {
        auto fn = _guard.wrap([this, busEvent] { onConnectionLost(busEvent); });
        return platform::listener([fn]() mutable { fn(); });
    };
    _onKicked = on(CRemoteCallEvent::KICKED);
    _onClose = on(CRemoteCallEvent::CLOSED);
    _onIoError = on(CRemoteCallEvent::CONNECT_ERROR);
    _transport.addEventListener(PomeloEvent::KICKED, _onKicked);
    _transport.addEventListener(PomeloEvent::CLOSE, _onClose);
    _transport.addEventListener(PomeloEvent::IO_ERROR, _onIoError);
}

CRemoteCall::~CRemoteCall() {
    _guard.reset();
    _timers.cancelAll();
    // The transport is held by reference and used here, so it must outlive this object.
    _transport.removeEventListener(PomeloEvent::KICKED, _onKicked);
    _transport.removeEventListener(PomeloEvent::CLOSE, _onClose);
    _transport.removeEventListener(PomeloEvent::IO_ERROR, _onIoError);
    for (auto& r : _eventArray) _transport.removeEventListener(r.name, r.delegate);
    for (auto& [seq, w] : _waiting) giveUp(w);
}

void CRemoteCall::announce(const char* busEvent) { CEventBus::sharedBus().dispatchEventWith(busEvent); }

void CRemoteCall::init(const std::string& host, int port, const std::string&, std::function<void()> action,
                       std::function<void()>) {
    _state = STATE_CONNECTING;
    // Both callbacks below capture this number. If a second init raises it to 2, a late reply or
    // time-out of attempt 1 no longer matches and is ignored.
    const uint64_t attempt = ++_connectAttempt;
    stopHandshakeWait();
    // A connector that takes the connection and never answers would hold the caller for ever.
    _handshakeTimer = _timers.after(REQUEST_TIMEOUT_MS, [this, attempt] {
        _handshakeTimer = 0;
        if (attempt != _connectAttempt || _state != STATE_CONNECTING) return;
        CToolLog::o().warn("[CRemoteCall] no handshake reply within " +
                           std::to_string(static_cast<int>(REQUEST_TIMEOUT_MS)) + " ms");
        // Passing false asks for no close event, so the failure is announced as connect_error by
        // the next line.
        _transport.disconnect(false);
        onConnectionLost(CRemoteCallEvent::CONNECT_ERROR);
    });
    _transport.init(host, port, nullptr, _guard.wrap([this, action, attempt](const Json& reply) {
        // The reply to a connect that was replaced or given up is no connection.
        if (attempt != _connectAttempt || _state != STATE_CONNECTING) return;
        stopHandshakeWait();
        const auto code = reply.is_object() ? reply.find("code") : reply.end();
        // A missing code, a code that is not a number and any number but 200 count as refusal. The
        // is_object test comes first because find is only meant for objects.
        if (!reply.is_object() || code == reply.end() || !code->is_number() || code->get<double>() != 200) {
            // A refused handshake is a failed connection, not a working one.
            CToolLog::o().warn("[CRemoteCall] handshake refused: " + reply.dump());
            _transport.disconnect(false);
            onConnectionLost(CRemoteCallEvent::CONNECT_ERROR);
            return;
        }
        // The state changes before the announcement, so that bus listeners and the action can
        // already send requests.
        _state = STATE_CONNECTED;
        announce(CRemoteCallEvent::CONNECTED);
        if (action) action();
    }),
                    8000);
}

void CRemoteCall::stopHandshakeWait() {
    _timers.cancel(_handshakeTimer);
    _handshakeTimer = 0;
}

void CRemoteCall::disconnect(bool dispatchCloseEvent) {
    stopHandshakeWait();
    // With true, the state change and the failing of requests are left to the close event, which
    // arrives in onConnectionLost.
    _transport.disconnect(dispatchCloseEvent);
    if (!dispatchCloseEvent) {
        // Closed on purpose: nothing is announced, but nobody waits on a dead socket.
        _state = STATE_DISCONNECT;
        failAll(ERROR_NETWORKERROR);
    }
}

void CRemoteCall::onConnectionLost(const char* busEvent) {
    stopHandshakeWait();
    // Set before anything is announced: a listener that makes a request now gets 201 instead of
    // joining the entries about to be failed.
    _state = STATE_DISCONNECT;
    // After a kick the server has no more to say on this socket.
    if (std::string(busEvent) == CRemoteCallEvent::KICKED) _transport.disconnect(false);
    announce(busEvent);
    failAll(ERROR_NETWORKERROR);
}

void CRemoteCall::clearTimer(Waiting& w) {
    // Timer id 0 means that none was set. The runtime is asked for anew each time, since there may
    // be none.
    if (w.timer) {
        if (auto* t = timers()) t->clearTimer(w.timer);
    }
    w.timer = 0;
}

void CRemoteCall::giveUp(Waiting& w) {
    clearTimer(w);
    _transport.removeRequest(w.id);
}

void CRemoteCall::failAll(int errcode) {
    std::map<uint64_t, Waiting> waiting;
    // The table is emptied first because an action may make new requests, which would otherwise
    // change the map during the loop. All entries are withdrawn from the transport before the
    // first action runs.
    waiting.swap(_waiting);
    for (auto& [seq, w] : waiting) {
        giveUp(w);
    }
    for (auto& [seq, w] : waiting) {
        if (w.action) w.action(errorReply(errcode));
    }
}

void CRemoteCall::complete(uint64_t seq, const Json& reply, bool fromServer) {
    auto it = _waiting.find(seq);
    // Whichever of reply, time-out and connection loss comes second finds no entry and does
    // nothing, which keeps it to one answer per request.
    if (it == _waiting.end()) return;
    Waiting w = std::move(it->second);
    // Erased before the action runs, so the action may make requests or disconnect without meeting
    // its own entry.
    _waiting.erase(it);
    if (fromServer) {
        clearTimer(w);
    } else {
        giveUp(w);
    }
    if (w.action) w.action(reply);
}

void CRemoteCall::request(const std::string& route, const Json& message, Action action) {
    if (_state != STATE_CONNECTED) {
        if (action) action(errorReply(ERROR_NOTCONNECT));
        return;
    }
    // The table has its own key because the transport's id is known only after sending, and is 0
    // when nothing was sent.
    const uint64_t seq = ++_seq;
    // The entry must exist before the transport is called, as the reply may come during that call.
    Waiting& w = _waiting[seq];
    w.action = std::move(action);
    if (auto* t = timers()) {
        w.timer = t->setTimeout(REQUEST_TIMEOUT_MS,
                                _guard.wrap([this, seq] { complete(seq, errorReply(ERROR_TIMEOUT), false); }));
    }
    const int id =
        _transport.request(route, message, _guard.wrap([this, seq](const Json& body) { complete(seq, body, true); }));
    // Looked up again, since an answer given inside the call has erased the entry and left the
    // reference w dangling.
    auto it = _waiting.find(seq);
    if (it == _waiting.end()) return;  // answered at once
    it->second.id = id;
    if (id == 0) {
        // Nothing went out (no free id): the caller still gets its one answer, later.
        if (auto* t = timers()) {
            // The long timer is cleared before its id is overwritten; otherwise it could no longer
            // be cancelled. The new one has a delay of 0, so the action runs from the timer and
            // not inside request.
            t->clearTimer(it->second.timer);
            it->second.timer =
                t->setTimeout(0, _guard.wrap([this, seq] { complete(seq, errorReply(ERROR_NETWORKERROR), false); }));
        }
    }
}

void CRemoteCall::notify(const std::string& route, const Json& msg) {
    // While not connected, a notify is dropped without a word to the caller.
    if (_state == STATE_CONNECTED) _transport.notify(route, msg);
}

void CRemoteCall::addEventListener(const std::string& eventName, const PushAction& action) {
    if (!action) return;
    // The delegate shares ownership of the action, so the listener stays alive as long as it is
    // registered.
    auto delegate = platform::listener([action](platform::Event& e) { (*action)(e.data()); });
    _transport.addEventListener(eventName, delegate);
    _eventArray.push_back({action, delegate, eventName});
}

void CRemoteCall::removeEventListener(const std::string& eventName, const PushAction& action) {
    // Searches from the newest registration and removes one match, so an action added twice must
    // be removed twice. Actions match by pointer, not by content.
    for (auto it = _eventArray.rbegin(); it != _eventArray.rend(); ++it) {
        if (it->name == eventName && it->action == action) {
            _transport.removeEventListener(eventName, it->delegate);
            // Turns the reverse iterator into a forward one to the same element: with three
            // entries and it at the last, next(it).base() is begin() + 2.
            _eventArray.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace zentrove
