/*
 * Plays the server's side of the transport inside the test process. A request is recorded, then
 * parked in _waiting under its id until a route handler, a call to reply() or removeRequest takes
 * it out. Handshakes and handler replies go through later(), so callers never see them arrive
 * inside their own call, whereas reply(), push() and the closing events act at once.
 */
#include "support/ScriptedServer.h"

#include "engine/protocol/PomeloEvent.h"
#include "platform/Runtime.h"

namespace zentrove::test {

ScriptedServer::ScriptedServer() = default;
// Queued callbacks capture this, so the guard that wraps them is reset before any member goes.
ScriptedServer::~ScriptedServer() { _guard.reset(); }

void ScriptedServer::later(std::function<void()> fn) {
    // Without a current runtime the function is dropped, and a request relying on it stays
    // waiting.
    if (auto* rt = platform::Runtime::current()) rt->timers().setTimeout(0, _guard.wrap(std::move(fn)));
}

void ScriptedServer::onRequest(const std::string& route, Handler handler) { _handlers[route] = std::move(handler); }

void ScriptedServer::onRequest(const std::string& route, Json reply) {
    _handlers[route] = [reply = std::move(reply)](const Json&) { return reply; };
}

void ScriptedServer::init(const std::string&, int, const Json&, HandshakeFn onHandshake, double) {
    if (!_handshake) return;
    later([this, reply = *_handshake, onHandshake] {
        // Any other code, or none, leaves the server unconnected, yet the callback still gets the
        // reply.
        _connected = reply.value("code", 0) == 200;
        if (onHandshake) onHandshake(reply);
    });
}

int ScriptedServer::request(const std::string& route, const Json& msg, ReplyFn callback) {
    if (route.empty()) return 0;
    if (!callback) {
        notify(route, msg);
        return 0;
    }
    // Ids run from 1 to 127 and then start again at 1; 0 is kept for notifies and refused
    // requests.
    _nextId = _nextId < 127 ? _nextId + 1 : 1;
    const int id = _nextId;
    _sent.push_back({id, route, msg});
    if (!_connected) return id;  // goes nowhere, like a write on a closed socket
    _waiting[id] = {route, std::move(callback)};
    auto h = _handlers.find(route);
    if (h != _handlers.end()) {
        // The handler runs during request() itself; only the delivery of its result is delayed.
        Json body = h->second(msg);
        later([this, id, body] {
            auto it = _waiting.find(id);
            // removeRequest may have withdrawn the request before the timer fired.
            if (it == _waiting.end()) return;
            ReplyFn cb = std::move(it->second.callback);
            _waiting.erase(it);
            cb(body);
        });
    }
    return id;
}

bool ScriptedServer::reply(const std::string& route, const Json& body) {
    for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
        if (it->second.route != route) continue;
        // The callback is moved out and its entry erased first, because it may itself send or
        // remove requests and so change _waiting.
        ReplyFn cb = std::move(it->second.callback);
        _waiting.erase(it);
        cb(body);
        return true;
    }
    return false;
}

void ScriptedServer::notify(const std::string& route, const Json& msg) {
    // Unlike a request, a notify made while unconnected leaves no trace in _sent.
    if (_connected) _sent.push_back({0, route, msg});
}

void ScriptedServer::removeRequest(int requestId) { _waiting.erase(requestId); }

void ScriptedServer::disconnect(bool dispatchCloseEvent) {
    _connected = false;
    if (dispatchCloseEvent) dispatchEventWith(PomeloEvent::CLOSE);
}

void ScriptedServer::push(const std::string& route, const Json& body) {
    PomeloEvent e(route, body);
    dispatchEvent(e);
}

void ScriptedServer::close() {
    _connected = false;
    dispatchEventWith(PomeloEvent::CLOSE);
}

void ScriptedServer::kick() { dispatchEventWith(PomeloEvent::KICKED); }

void ScriptedServer::ioError() {
    _connected = false;
    dispatchEventWith(PomeloEvent::IO_ERROR, false, "connection failed");
}

std::vector<std::string> ScriptedServer::routesSent() const {
    std::vector<std::string> out;
    for (const auto& s : _sent) out.push_back(s.route);
    return out;
}

std::vector<Json> ScriptedServer::sentOn(const std::string& route) const {
    std::vector<Json> out;
    for (const auto& s : _sent)
        if (s.route == route) out.push_back(s.msg);
    return out;
}

}  // namespace zentrove::test
