/*
 * Runs the client end of a connection, from connect and handshake to requests, pushes and
 * heartbeats. init starts the connect, onConnect sends the handshake, and onData cuts the byte
 * stream into packages for handlePackage. Data packages end either in the callback of a waiting
 * request or in an event named by the route. The connection count ties the read loop to one
 * connection: endConnection raises it and drops half-read bytes and timers, so handlers may
 * disconnect or reconnect while packages are being read.
 */
#include "engine/protocol/Pomelo.h"

#include "engine/net/GlobalErrorHandler.h"
#include "engine/protocol/Message.h"
#include "engine/protocol/Package.h"
#include "engine/protocol/PomeloEvent.h"
#include "engine/protocol/Protobuf.h"
#include "engine/protocol/Protocol.h"
#include "engine/protocol/ProtocolError.h"
#include "engine/protocol/Routedic.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/net/TcpSocket.h"

namespace zentrove {

namespace {
std::unique_ptr<Pomelo> g_shared;
Pomelo::SocketFactory g_factory;

template <class... A>
void log(const A&... values) {
    CToolLog::o().debug2(true, values...);
}

// Lines built per package are only worth building when they are written.
bool tracing() { return CToolLog::o().loglevel() <= CToolLog::_DEBUGFLAG; }

std::string jsonText(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Null when no runtime is current; _sendErrorReport then drops its report.
platform::Timers* timers() {
    auto* rt = platform::Runtime::current();
    return rt ? &rt->timers() : nullptr;
}
}  // namespace

Pomelo& Pomelo::getIns() {
    if (!g_shared) g_shared = std::make_unique<Pomelo>(true);
    return *g_shared;
}

// Ends the life of the object behind every reference getIns has returned.
void Pomelo::destroyShared() { g_shared.reset(); }

void Pomelo::setSocketFactory(SocketFactory factory) { g_factory = std::move(factory); }

Json Pomelo::info(const Json& user) {
    Json sys;
    sys["version"] = "0.1.5b";
    sys["type"] = "pomelo-cpu-tcp";
    sys["pomelo_version"] = "0.5.x";
    Json out;
    out["sys"] = sys;
    out["user"] = user;
    return out;
}

Pomelo::Pomelo(bool useWeakReference, SocketFactory factory)
    : _useWeakReference(useWeakReference),
      _factory(factory ? std::move(factory) : g_factory),
      _package(std::make_unique<Package>()),
      _message(std::make_unique<Message>()) {
    // Passed through setMessage so that the default Message also gets its route lookup.
    setMessage(std::move(_message));
    log("[Pomelo] start:" + info(nullptr).dump());
}

// Before the socket goes: nothing it still reports reaches this one.
Pomelo::~Pomelo() { _timers.cancelAll(); }

void Pomelo::setMessage(std::unique_ptr<IMessage> message) {
    _message = std::move(message);
    if (auto* m = dynamic_cast<Message*>(_message.get())) {
        // Tells the decoder which route a waiting request was sent to; an id that is not waiting
        // gives nullopt.
        m->setRouteOfRequest([this](int id) -> std::optional<std::string> {
            auto it = _requests.find(id);
            if (it == _requests.end()) return std::nullopt;
            return it->second.route;
        });
    }
}

void Pomelo::init(const std::string& host, int port, const Json& user, HandshakeFn callback, double timeout) {
    _user = user;
    _handshake = std::move(callback);
    // The socket and its handlers are made on the first call and reused by later ones.
    if (!_socket) {
        _socket = _factory ? _factory() : std::make_unique<platform::TcpSocket>();
        _socket->setHandlers({
            _timers.wrap([this] { onConnect(); }),
            _timers.wrap([this](std::span<const uint8_t> bytes) { onData(bytes); }),
            _timers.wrap([this] { onClose(); }),
            _timers.wrap([this](const std::string& why) { onIoError(why); }),
            _timers.wrap([](size_t) { log("[Pomelo] flush ..."); }),
        });
        _connectTimeout = timeout;
    }
    log("[Pomelo] start to connect server ...");
    // A new connect replaces the old one: its bytes and timers go with it.
    endConnection();
    _socket->connect(host, static_cast<uint16_t>(port), _connectTimeout);
}

void Pomelo::onConnect() {
    log("[Pomelo] connect success ...");
    Bytes body = Protocol::strencode(info(_user).dump());
    sendPackage(Package::TYPE_HANDSHAKE, &body);
}

void Pomelo::onData(std::span<const uint8_t> bytes) {
    // Remembered so the loop notices when a handler disconnects or reconnects: _input then no
    // longer holds this connection's bytes.
    const uint64_t connection = _connection;
    _input.append(bytes);
    if (tracing()) log("[Pomelo] client received:" + std::to_string(_input.bytesAvailable()));
    while (connection == _connection) {
        // Either a header is waiting for its body or a new header is due. Given 10 bytes and a
        // length of 20, decode takes 4, the other 6 stay in _input, and later calls come back here
        // until 20 are there.
        if (_pkg && !_pkg->body) {
            if (_input.bytesAvailable() < static_cast<size_t>(_pkg->length)) return;
            _pkg->body = _input.readBytes(static_cast<size_t>(_pkg->length));
        } else if (_input.bytesAvailable() >= Package::HEADER_BYTES) {
            _pkg = _package->decode(_input);
        } else {
            return;
        }
        if (tracing()) log("[Package] type:" + std::to_string(_pkg->type) + " length:" + std::to_string(_pkg->length));
        if (!_pkg->body) return;
        // Taken out of _pkg before it is handled, because a handler that ends the connection
        // resets _pkg.
        PackageRecord pkg = std::move(*_pkg);
        _pkg.reset();
        handlePackage(pkg);
        if (connection != _connection) return;
        // Only a complete package puts the time-out back. The handshake reply sets heartbeat, so
        // it also starts the first time-out.
        if (heartbeat != 0) restartReceiveTimeout();
    }
}

void Pomelo::handlePackage(const PackageRecord& pkg) {
    switch (pkg.type) {
        case Package::TYPE_HANDSHAKE: handleHandshake(*pkg.body); break;
        case Package::TYPE_HEARTBEAT:
            // The answer goes out one interval later. While it is pending, further heartbeats
            // start no second timer.
            if (heartbeat != 0 && !_hb) {
                _hb = _timers.after(heartbeat * 1000.0, [this] { beat(); });
            }
            break;
        case Package::TYPE_DATA: handleData(*pkg.body); break;
        case Package::TYPE_KICK: fire(PomeloEvent::KICKED); break;
        // Other types are ignored, yet onData still counts them as a sign of life.
        default: break;
    }
}

void Pomelo::handleHandshake(const Bytes& body) {
    const std::string text = Protocol::strdecode(body);
    log("[Handshake] message:" + text);
    Json reply = Json::parse(text, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        CToolLog::o().error("[Handshake] reply is not a JSON object");
        // An empty object has no code, so the set-up below is skipped while the callback still
        // runs.
        reply = Json::object();
    }
    auto code = reply.find("code");
    if (code != reply.end() && code->is_number() && code->get<double>() == 200) {
        auto sys = reply.find("sys");
        if (sys != reply.end() && sys->is_object()) {
            // Both tables are loaded before the acknowledgement and the HANDSHAKE event, so
            // listeners find them in place.
            Routedic::init(sys->value("dict", Json()));
            Protobuf::init(sys->value("protos", Json()));
            auto hb = sys->find("heartbeat");
            // Outside input: anything but a sane number of seconds counts as none.
            const double seconds = (hb != sys->end() && hb->is_number()) ? hb->get<double>() : 0;
            // The fraction is cut: 45.9 gives 45. Both 0.5 and 90000 give 0 and so end up as the
            // default of 30.
            heartbeat = seconds >= 1 && seconds <= MAX_HEARTBEAT ? static_cast<int>(seconds) : 0;
        }
        // Without an interval a dead server would never be noticed.
        if (heartbeat <= 0) heartbeat = DEFAULT_HEARTBEAT;
        sendPackage(Package::TYPE_HANDSHAKE_ACK);
        fire(PomeloEvent::HANDSHAKE);
    }
    if (_handshake) {
        // Called through a copy, since the callback may call init, which replaces _handshake. It
        // runs for refused handshakes too, so it has to look at the code itself.
        auto cb = _handshake;
        cb(reply);
    }
}

void Pomelo::handleData(const Bytes& body) {
    MessageRecord msg;
    try {
        msg = _message->decode(body);
    } catch (const UnknownResponseError& e) {
        // Only logged; the other decode failures below also go to the error reporter. Neither ends
        // the connection.
        log(std::string("[Message] dropped: ") + e.what());
        return;
    } catch (const std::exception& e) {
        CToolLog::o().error(std::string("[Message] decode failed: ") + e.what());
        _sendErrorReport(std::string("message decode failed: ") + e.what());
        return;
    }
    if (tracing()) log("[Message] route:" + msg.route.value_or("") + " body:" + jsonText(msg.body));
    // Id 0 marks a push, which goes out as an event; any other id answers a request.
    if (msg.id == 0) {
        if (!msg.route) return;
        try {
            fire(*msg.route, msg.body);
        } catch (const std::exception& e) {
            // Caught here so that an exception from a listener does not stop onData from handling
            // the packages behind this one.
            _sendErrorReport(e.what());
        }
        return;
    }
    auto it = _requests.find(msg.id);
    if (it == _requests.end()) return;
    // Taken out and erased before the call: the callback may change _requests itself, and a second
    // response with this id finds nothing.
    Request::Callback cb = std::move(it->second.callback);
    _requests.erase(it);
    if (!cb) return;
    try {
        cb(msg.body);
    } catch (const std::exception& e) {
        _sendErrorReport(e.what());
    }
}

void Pomelo::fire(const std::string& type, const Json& message) {
    PomeloEvent e(type, message);
    dispatchEvent(e);
}

void Pomelo::beat() {
    // Forgets the timer that has fired; otherwise handlePackage would take the answer as still
    // pending and never schedule another.
    clearHeartbeat();
    if (_socket && _socket->connected()) sendPackage(Package::TYPE_HEARTBEAT);
}

void Pomelo::restartReceiveTimeout() {
    clearReceiveTimeout();
    // Allows two intervals and 20 seconds of silence: a heartbeat of 30 gives 80 seconds.
    _clientHeartBeatTimeout = _timers.after((heartbeat * 2 + 20) * 1000.0, [this] {
        _clientHeartBeatTimeout = 0;
        disconnect(true);
    });
}

void Pomelo::clearReceiveTimeout() {
    _timers.cancel(_clientHeartBeatTimeout);
    _clientHeartBeatTimeout = 0;
}

void Pomelo::clearHeartbeat() {
    _timers.cancel(_hb);
    _hb = 0;
}

void Pomelo::disconnect(bool dispatchCloseEvent) {
    clearReceiveTimeout();
    log("[Pomelo] client close ...");
    endConnection();
    // Also stops a connect still under way, so it cannot complete later.
    if (_socket) _socket->close();
    // Runs endConnection a second time, which only raises the count again; readers just compare it
    // for a change.
    if (dispatchCloseEvent) onClose();
}

// Requests still waiting are not touched here; they stay in _requests.
void Pomelo::endConnection() {
    ++_connection;
    _input.clear();
    _pkg.reset();
    clearReceiveTimeout();
    clearHeartbeat();
}

void Pomelo::onClose() {
    // Comes before the event, so a listener that calls init at once does not have its new
    // connection wiped afterwards.
    endConnection();
    log("[Pomelo] connect close ...");
    fire(PomeloEvent::CLOSE);
}

void Pomelo::onIoError(const std::string& why) {
    endConnection();
    log("[Pomelo] " + why);
    fire(PomeloEvent::IO_ERROR, why);
}

void Pomelo::sendPackage(int type, const Bytes* body) {
    // Without a connection the package is dropped silently and send still returns true; its false
    // stands for a failed encoding.
    if (!_socket || !_socket->connected()) return;
    Bytes bytes = _package->encode(type, body);
    _socket->write(bytes);
    _socket->flush();
}

bool Pomelo::send(unsigned id, const std::string& route, const Json& msg) {
    Bytes body;
    try {
        body = _message->encode(id, route, msg.is_null() ? Json::object() : msg);
    } catch (const std::exception& e) {
        CToolLog::o().error("[Message] cannot encode " + route + ": " + e.what());
        return false;
    }
    sendPackage(Package::TYPE_DATA, &body);
    return true;
}

// Returns the id to give to removeRequest, or 0 when there is no reply to wait for: empty route,
// no callback, no free id or a failed encoding.
int Pomelo::request(const std::string& route, const Json& msg, ReplyFn callback) {
    if (route.empty()) return 0;
    if (!callback) {
        notify(route, msg);
        return 0;
    }
    // Never reuse the id of a request still waiting: its reply would go astray.
    int id = _reqId;
    bool found = false;
    // Walks on from the last id given out; the limit ends the search when all are taken.
    for (int i = 0; i < Request::MAX_ID; ++i) {
        id = Request::nextAfter(id);
        if (!_requests.contains(id)) {
            found = true;
            break;
        }
    }
    if (!found) {
        CToolLog::o().error("[Pomelo] too many requests waiting, not sent: " + route);
        return 0;
    }
    _reqId = id;
    // Stored before sending, so the reply finds its callback and route however soon it comes.
    _requests.insert_or_assign(id, Request(id, route, std::move(callback)));
    if (!send(static_cast<unsigned>(id), route, msg)) {
        // Nothing went out, so no reply will come: the caller hears it as nothing sent.
        _requests.erase(id);
        return 0;
    }
    return id;
}

// Id 0 asks for no reply. A failed encoding is only logged.
void Pomelo::notify(const std::string& route, const Json& msg) { send(0, route, msg); }

void Pomelo::removeRequest(int requestID) { _requests.erase(requestID); }

void Pomelo::on(const std::string& route, const platform::Listener& callback) {
    addEventListener(route, callback, false, 0, _useWeakReference);
    // Kept as well so that destroy can remove each listener without the caller naming it.
    _routesAndCallbacks.emplace_back(route, callback);
}

void Pomelo::removeListener(const std::string& route, const platform::Listener& callback) {
    removeEventListener(route, callback);
    for (auto it = _routesAndCallbacks.rbegin(); it != _routesAndCallbacks.rend(); ++it) {
        if (it->first == route && it->second == callback) {
            // Removes the newest match. The base of a reverse iterator lies one past its element,
            // so the next one's base is the element itself.
            _routesAndCallbacks.erase(std::next(it).base());
            break;
        }
    }
}

void Pomelo::destroy() {
    while (!_routesAndCallbacks.empty()) {
        // Copied, because pop_back destroys the entry before removeEventListener needs it.
        auto [route, cb] = _routesAndCallbacks.back();
        _routesAndCallbacks.pop_back();
        removeEventListener(route, cb);
    }
    if (_socket) _socket->setHandlers({});
}

void Pomelo::_sendErrorReport(const std::string& error) {
    if (auto* t = timers()) {
        // Captures the text and not this client, so the report does not depend on the client still
        // existing.
        t->setTimeout(0, [error] { GlobalErrorHandler::o().sendErr(error); });
    }
}

}  // namespace zentrove
