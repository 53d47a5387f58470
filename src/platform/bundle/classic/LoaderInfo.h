#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/bundle/classic/ClassicBundle.h"

namespace zentrove::platform::classic {

class ClassDomain;

// What a content loader knows of the file it read: where from, how many bytes,
// the class domain its classes went into, and the announcer of the errors that
// its code does not catch ("uncaughtError", an UncaughtErrorEvent).
class LoaderInfo {
public:
    LoaderInfo(std::string url, std::shared_ptr<ClassDomain> domain)
        : _url(std::move(url)), _domain(std::move(domain)), _errors(std::make_shared<EventDispatcher>()) {}

    const std::string& url() const { return _url; }
    uint64_t bytesLoaded() const { return _bytesLoaded; }
    uint64_t bytesTotal() const { return _bytesTotal; }
    const std::shared_ptr<ClassDomain>& applicationDomain() const { return _domain; }
    EventDispatcher& uncaughtErrorEvents() { return *_errors; }
    const std::shared_ptr<EventDispatcher>& uncaughtErrorEventsPtr() const { return _errors; }
    // The bundle once read, or none.
    const std::shared_ptr<const ClassicBundle>& bundle() const { return _bundle; }

    void setBytes(uint64_t loaded, uint64_t total) {
        _bytesLoaded = loaded;
        _bytesTotal = total;
    }
    void setBundle(std::shared_ptr<const ClassicBundle> b) { _bundle = std::move(b); }

private:
    std::string _url;
    std::shared_ptr<ClassDomain> _domain;
    std::shared_ptr<EventDispatcher> _errors;
    std::shared_ptr<const ClassicBundle> _bundle;
    uint64_t _bytesLoaded = 0;
    uint64_t _bytesTotal = 0;
};

}  // namespace zentrove::platform::classic
