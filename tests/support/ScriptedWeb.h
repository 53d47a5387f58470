/*
 * Serves scripted HTTP replies from a background thread, one connection at a time. The test thread
 * fills _replies and reads _requests and _sent, while the server thread does the reverse, all
 * under _mutex. Each connection carries a single request: serve() reads it whole, records it,
 * copies the matching reply and sends that, after which run() closes the socket. The thread starts
 * last in the constructor and is joined first in the destructor, so it never sees a half-built or
 * half-destroyed object.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zentrove::test {

// A web server on a free loopback port whose replies the test scripts by
// path; unknown paths get 404. It runs on its own thread so the client's
// loop talks to it over real HTTP, as to the game's web services. A reply may
// also be a hostile one: more bytes than it declares, no length, or no end.
class ScriptedWeb {
public:
    // An endless reply stops after this much, so a client that takes it all cannot eat the machine.
    static constexpr size_t ENDLESS_LIMIT = size_t{64} << 20;

    // With the length declared, a body of 2 bytes and a fill of 10 announce 12. Without it, the
    // client learns the end only from the connection closing.
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json; charset=utf-8";
        size_t fill = 0;            // that many more bytes ("z") after the body
        bool endless = false;       // after the body, "z" until the peer goes (or ENDLESS_LIMIT)
        bool declareLength = true;  // a Content-Length of body and fill (never for an endless one)
    };
    // The path excludes the query string. The form holds the decoded body of a POST, or the
    // decoded query of any other method.
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> form;
    };

    ScriptedWeb() {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("no socket");
        int one = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, which getsockname reads back below for base().
        addr.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen, 16) != 0)
            throw std::runtime_error("cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { run(); });
    }
    ~ScriptedWeb() {
        // run() looks at the flag at least every 20 ms while idle. The socket is closed only after
        // the join, so the thread never polls a closed descriptor.
        _stop = true;
        _thread.join();
        ::close(_listen);
    }
    // The thread holds this, so the object must stay where it was built.
    ScriptedWeb(const ScriptedWeb&) = delete;
    ScriptedWeb& operator=(const ScriptedWeb&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void on(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(_mutex);
        // A later script for the same path replaces the earlier one, even while the server is
        // running.
        _replies[path] = std::move(reply);
    }
    void onJson(const std::string& path, const std::string& json) { on(path, Reply{200, json}); }

    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        // Returns a copy, since the server thread may append as soon as the lock is released.
        return _requests;
    }
    // Connections taken, whatever came over them.
    int connections() const { return _connections; }
    // The body bytes sent for a path until the peer went or the reply ended.
    size_t sentFor(const std::string& path) const {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _sent.find(path);
        return it == _sent.end() ? 0 : it->second;
    }
    std::vector<Request> requestsFor(const std::string& path) const {
        std::vector<Request> out;
        // requests() takes the lock itself; taking it here as well would deadlock, as std::mutex
        // is not recursive.
        for (auto& r : requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

private:
    // Undoes form encoding: "a+b%21" becomes "a b!". A percent sign without two characters after
    // it is kept as it stands.
    static std::string decode(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                out += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }
    // Splits on & and = before decoding, so encoded separators stay inside their value:
    // "a=1&b&c=x%3Dy" gives a as "1", b as empty and c as "x=y". Empty pairs are skipped, and the
    // last of several equal keys wins.
    static std::map<std::string, std::string> parseForm(const std::string& body) {
        std::map<std::string, std::string> form;
        size_t start = 0;
        while (start <= body.size() && !body.empty()) {
            size_t amp = body.find('&', start);
            std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            size_t eq = pair.find('=');
            if (!pair.empty())
                form[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        return form;
    }

    void run() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The short timeout is what lets the loop notice _stop when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) continue;
            ++_connections;
            // A peer that stalls for two seconds makes recv or send fail, which ends serve() and
            // frees the thread for the next connection.
            timeval tv{2, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            ::setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            serve(c);
            ::close(c);
        }
    }

    void serve(int c) {
        std::string data;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        // The headers may come in several pieces, so the search is repeated over all the data so
        // far.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<size_t>(n));
        }
        const std::string head = data.substr(0, headerEnd);
        size_t length = 0;
        for (const char* key : {"Content-Length:", "content-length:"}) {
            auto at = head.find(key);
            if (at != std::string::npos)
                length = std::strtoul(head.c_str() + at + std::string(key).size(), nullptr, 10);
        }
        // The last read may already have brought part of the body; the loop fetches just what is
        // missing from the declared length.
        std::string body = data.substr(headerEnd + 4);
        while (body.size() < length) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            body.append(buf, static_cast<size_t>(n));
        }
        Request req;
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
        // "/a?x=1", split into the path "/a" and the query "x=1".
        const size_t sp1 = head.find(' ');
        const size_t sp2 = head.find(' ', sp1 + 1);
        req.method = head.substr(0, sp1);
        std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
        const size_t q = target.find('?');
        req.path = target.substr(0, q);
        req.form = parseForm(req.method == "POST" ? body : (q == std::string::npos ? "" : target.substr(q + 1)));
        Reply reply{404, "not found", "text/plain"};
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Recorded before any reply byte is sent, so a client that has its answer will find
            // its request here. Unknown paths are recorded too.
            _requests.push_back(req);
            // The reply is copied so that the lock is not held during the slow sends.
            if (auto it = _replies.find(req.path); it != _replies.end()) reply = it->second;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType;
        if (reply.declareLength && !reply.endless)
            out += "\r\nContent-Length: " + std::to_string(reply.body.size() + reply.fill);
        out += "\r\nConnection: close\r\n\r\n";
        if (!sendAll(c, out)) return;
        if (!sendBody(c, req.path, reply.body)) return;
        const std::string filler(65536, 'z');
        // An endless reply ends after 1024 chunks of 65536 bytes, or sooner if the peer goes or
        // the server is stopped.
        size_t left = reply.endless ? ENDLESS_LIMIT : reply.fill;
        while (left > 0 && !_stop) {
            const size_t n = std::min(left, filler.size());
            if (!sendBody(c, req.path, std::string_view(filler).substr(0, n))) return;
            left -= n;
        }
    }

    bool sendAll(int c, std::string_view bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished
            // peer into an error return instead of a SIGPIPE that would end the test process.
            ssize_t n = ::send(c, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // Sends like sendAll but adds to the path's count, which leaves the headers, sent through
    // sendAll, out of sentFor().
    bool sendBody(int c, const std::string& path, std::string_view bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(c, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
            // Locked after each send, never during one, so sentFor() can be read while a long
            // reply is still going out.
            std::lock_guard<std::mutex> lock(_mutex);
            _sent[path] += static_cast<size_t>(n);
        }
        return true;
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connections{0};
    std::thread _thread;
    // Guards _replies, _requests and _sent; mutable so that the const readers can lock it. _listen
    // and _port need no lock, being set before the thread starts.
    mutable std::mutex _mutex;
    std::map<std::string, Reply> _replies;
    std::vector<Request> _requests;
    std::map<std::string, size_t> _sent;
};

}  // namespace zentrove::test
