/*
 * Serves scripted HTTP replies from a worker thread that handles one connection at a time with
 * blocking calls. The test's thread queues replies and reads the recorded requests, while serve
 * takes the next reply for each complete request; _mutex guards both lists. Replies are matched by
 * order of arrival, not by path. The destructor stops the thread and joins it before the sockets
 * go.
 */
#include "game/support/ScriptedHttp.h"

#include <asio.hpp>

#include <cctype>

namespace zentrove::test {

// Members are destroyed in reverse order, so the held sockets and the acceptor go before the
// io_context they were made on.
struct ScriptedHttp::Impl {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    std::vector<std::shared_ptr<asio::ip::tcp::socket>> held;
};

ScriptedHttp::ScriptedHttp() : _impl(std::make_unique<Impl>()) {
    using asio::ip::tcp;
    // Port 0 lets the system pick a free port, which is read back below once the acceptor is
    // bound.
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
    _impl->acceptor.open(ep.protocol());
    _impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    _impl->acceptor.bind(ep);
    _impl->acceptor.listen();
    _port = _impl->acceptor.local_endpoint().port();
    // Started last, when the acceptor is listening and _port is set. A client may connect as soon
    // as the constructor returns, even if the thread has not reached accept yet.
    _thread = std::thread([this] { serve(); });
}

ScriptedHttp::~ScriptedHttp() {
    // Set before the wake-up connection, so the thread leaves its loop instead of reading that
    // connection as a request.
    _stop = true;
    // Wake the blocking accept with a connection of our own.
    try {
        asio::io_context io;
        asio::ip::tcp::socket s(io);
        s.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(_port)});
    } catch (...) {
    }
    // Destroying a joinable std::thread ends the program, and serve uses _impl until it returns.
    if (_thread.joinable()) _thread.join();
}

void ScriptedHttp::reply(int status, std::string body, std::string contentType) {
    std::lock_guard lock(_mutex);
    _replies.push_back({false, status, std::move(body), std::move(contentType)});
}

void ScriptedHttp::hold() {
    std::lock_guard lock(_mutex);
    _replies.push_back({true, 0, "", ""});
}

// Returns a copy, so the test can walk it while the thread records more.
std::vector<ScriptedHttp::Request> ScriptedHttp::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

size_t ScriptedHttp::requestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

// Splits first and decodes afterwards, so an encoded separator stays in its value: "k=a%26b&flag"
// gives ("k", "a&b") and ("flag", ""). Order and repeated names are kept, and an empty body gives
// no fields.
std::vector<std::pair<std::string, std::string>> ScriptedHttp::form(const std::string& body) {
    auto decode = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') out += ' ';
            else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                // Skips the two hex digits; the loop's own step passes the percent sign.
                i += 2;
            } else out += s[i];
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) out.emplace_back(decode(pair), "");
        else out.emplace_back(decode(pair.substr(0, eq)), decode(pair.substr(eq + 1)));
        // For "a=1&b=2" the first end is 3, so the next field starts at 4. After the last field
        // start passes the size and the loop ends.
        start = end + 1;
    }
    return out;
}

void ScriptedHttp::serve() {
    using asio::ip::tcp;
    while (!_stop) {
        auto socket = std::make_shared<tcp::socket>(_impl->io);
        asio::error_code ec;
        _impl->acceptor.accept(*socket, ec);
        if (ec || _stop) break;
        // Read the head, then as much body as Content-Length says.
        std::string data;
        char buf[4096];
        size_t headEnd = std::string::npos;
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            size_t n = socket->read_some(asio::buffer(buf), ec);
            if (ec) break;
            data.append(buf, n);
        }
        // The client closed before a whole head came: nothing is recorded and no reply is used up.
        if (headEnd == std::string::npos) continue;
        std::string head = data.substr(0, headEnd);
        std::string lower = head;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t length = 0;
        // Header names ignore case, hence the lowered copy. 15 is the length of "content-length:",
        // and stoul skips the space after it. Without the header the length stays 0.
        if (auto p = lower.find("content-length:"); p != std::string::npos) length = std::stoul(lower.substr(p + 15));
        // The reads for the head may already have brought part of the body, so the loop below
        // fetches only the rest.
        std::string body = data.substr(headEnd + 4);
        while (body.size() < length) {
            size_t n = socket->read_some(asio::buffer(buf), ec);
            if (ec) break;
            body.append(buf, n);
        }
        Request req;
        const size_t sp1 = head.find(' ');
        const size_t sp2 = head.find(' ', sp1 + 1);
        req.method = head.substr(0, sp1);
        // For "POST /a?b=1 HTTP/1.1" the spaces are at 4 and 11, so the path is the 6 characters
        // "/a?b=1", query included.
        req.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
        req.body = body;
        Reply r;
        {
            std::lock_guard lock(_mutex);
            // Recorded before the answer is sent, so a test that has its reply finds the request
            // in the list.
            _requests.push_back(req);
            if (_replies.empty()) r.hold = true;
            else {
                r = _replies.front();
                _replies.pop_front();
            }
        }
        if (r.hold) {
            // Keeping the pointer keeps the connection open; otherwise the client would see it
            // close instead of waiting.
            _impl->held.push_back(socket);
            continue;
        }
        std::string out = "HTTP/1.1 " + std::to_string(r.status) + " OK\r\nContent-Type: " + r.contentType +
                          "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          r.body;
        // Errors go into ec and are ignored, so a client that has gone away does not end the
        // thread.
        asio::write(*socket, asio::buffer(out), ec);
        socket->shutdown(tcp::socket::shutdown_both, ec);
        socket->close(ec);
    }
}

}  // namespace zentrove::test
