/*
 * Steps through the list by means of its own INIT event: init() takes the next entry, and once
 * that file is there or has failed, INIT is dispatched and the loader's first listener calls
 * init() again, until the list runs out. Reads are shared through one static pool keyed by path.
 * The pool holds the read and the read's listeners hold the waiting loaders; both ties are cut
 * when the outcome is reported.
 */
#include "engine/loader/CLoaderBundle.h"

#include <climits>
#include <cmath>
#include <regex>

#include "engine/loader/CLoaderInfo.h"
#include "engine/loader/FPathUtils.h"
#include "engine/utils/CToolLog.h"
#include "platform/bundle/classic/ClassDomain.h"

namespace zentrove {

using platform::classic::ClassDomain;
using platform::classic::ContentLoader;

std::map<std::string, CLoaderBundle::Read>& CLoaderBundle::LOADERING_POOL() {
    static std::map<std::string, Read> pool;
    return pool;
}

void CLoaderBundle::reset() { LOADERING_POOL().clear(); }

std::shared_ptr<CLoaderBundle> CLoaderBundle::create() {
    std::shared_ptr<CLoaderBundle> loader(new CLoaderBundle());
    // Heard before any listener added later: each "init" moves the loader on first.
    loader->_onInit = platform::listener([raw = loader.get()] { raw->init(); });
    loader->addEventListener(INIT, loader->_onInit, false, INT_MAX);
    return loader;
}

// Just a single digit is cut: "hall-12.bundle" stays as it is, while "hall-2.bundle" and
// "hall-3.bundle" both become "hall.bundle" and so count as one file in the pool.
std::string CLoaderBundle::versionCut(const std::string& path) {
    static const std::regex version("-[0-9]\\.");
    return std::regex_replace(path, version, ".");
}

void CLoaderBundle::addLoaderList(const std::string& url, const std::string& domain) {
    // Content served from a web location would keep its name; the installed application never is.
    _loaderList.push_back({versionCut(url), domain});
}

void CLoaderBundle::init() {
    // The index starts at -1, so the first call takes entry 0. With two entries init() runs three
    // times, and the third, at index 2, sends COMPLETE. An extra call from outside would skip an
    // entry.
    ++_idx;
    if (_loaderList.empty() || _idx >= static_cast<int>(_loaderList.size())) {
        dispatchEventWith(COMPLETE);
        return;
    }
    const Entry& entry = _loaderList[static_cast<size_t>(_idx)];
    if (CLoaderInfo::hasLoaderInfo(entry.url)) {
        // This calls init() again before it returns, so a run of loaded entries nests and COMPLETE
        // may come inside the owner's own call.
        dispatchEventWith(INIT);
        return;
    }
    auto& pool = LOADERING_POOL();
    auto inFlight = pool.find(entry.url);
    if (inFlight != pool.end()) {
        // The domain of this entry has no effect here: the classes go where the loader that
        // started the read sent them.
        listenOn(inFlight->second);
        return;
    }
    std::shared_ptr<ClassDomain> domain;
    if (entry.domain == SAME_DOMAIN) {
        domain = ClassDomain::application();
    } else if (entry.domain == NEW_DOMAIN) {
        domain = std::make_shared<ClassDomain>();
    } else {
        // Other values, CHILD_DOMAIN among them, get a new domain built on the application's.
        domain = std::make_shared<ClassDomain>(ClassDomain::application());
    }
    auto read = std::make_shared<ContentLoader>();
    _started = read.get();
    // The pool entry and the listeners come before load(), so an outcome reported during that call
    // is heard and finds its entry.
    pool[entry.url] = read;
    listenOn(read);
    read->load(FPathUtils::o().resolve(entry.url), entry.url, domain);
}

void CLoaderBundle::listenOn(const Read& read) {
    auto self = shared_from_this();  // the read keeps its waiters alive
    // The read holds these listeners: they name it weakly.
    std::weak_ptr<ContentLoader> weakRead = read;
    auto complete = platform::listener([self, weakRead] {
        if (auto r = weakRead.lock()) self->onReadComplete(r);
    });
    auto error = platform::listener([self, weakRead](platform::Event& e) {
        auto r = weakRead.lock();
        if (!r) return;
        const auto& d = e.data();
        self->onReadError(r, d.is_object() && d.contains("text") && d["text"].is_string() ? d["text"].get<std::string>()
                                                                                          : std::string());
    });
    auto progress = platform::listener([self](platform::Event& e) { self->onReadProgress(e); });
    read->addEventListener(ContentLoader::COMPLETE, complete);
    read->addEventListener(ContentLoader::IO_ERROR, error);
    read->addEventListener(ContentLoader::PROGRESS, progress);
    _readComplete = complete;
    _readError = error;
    _readProgress = progress;
}

void CLoaderBundle::stopListening(const Read& read) {
    if (auto l = _readComplete.lock()) read->removeEventListener(ContentLoader::COMPLETE, l);
    if (auto l = _readError.lock()) read->removeEventListener(ContentLoader::IO_ERROR, l);
    if (auto l = _readProgress.lock()) read->removeEventListener(ContentLoader::PROGRESS, l);
    _readComplete.reset();
    _readError.reset();
    _readProgress.reset();
}

void CLoaderBundle::onReadComplete(const Read& read) {
    // Taking the listeners off may drop the last owner of this loader, so it is held until INIT
    // has been dispatched.
    auto keep = shared_from_this();
    // This must come before INIT, which may start the next read and overwrite the three weak
    // pointers with that read's listeners.
    stopListening(read);
    const std::string& url = _loaderList[static_cast<size_t>(_idx)].url;
    auto& pool = LOADERING_POOL();
    auto it = pool.find(url);
    if (it != pool.end()) {
        // The first waiter to hear the read records the file.
        pool.erase(it);
        CLoaderInfo::setLoaderInfo(url, read->contentLoaderInfo());
    }
    dispatchEventWith(INIT);
}

// A failure counts as a step like a success: the list goes on, and COMPLETE does not tell that
// every file was read.
void CLoaderBundle::onReadError(const Read& read, const std::string& text) {
    auto keep = shared_from_this();
    stopListening(read);
    // The loader that started the read does the logging, so several waiters on one failed read
    // give one message.
    if (_started == read.get()) CToolLog::o().debug2(true, "CLoaderBundle IO onError: " + text);
    const std::string& url = _loaderList[static_cast<size_t>(_idx)].url;
    // The read is compared as well as the path: an earlier waiter's INIT may already have started
    // a new read of the same file, which has to stay in the pool.
    auto& pool = LOADERING_POOL();
    // The failed read leaves the pool, so that a later request reads the file again.
    if (auto it = pool.find(url); it != pool.end() && it->second == read) pool.erase(it);
    dispatchEventWith(INIT);
}

void CLoaderBundle::onReadProgress(const platform::Event& e) {
    const auto& d = e.data();
    if (!d.is_object()) return;
    const double b = d.value("bytesLoaded", 0.0), t = d.value("bytesTotal", 0.0);
    const double n = _loaderList.empty() ? 1.0 : static_cast<double>(_loaderList.size());
    const double i = static_cast<double>(_idx < 0 ? 0 : _idx);
    // Each entry weighs 1/n. With four entries, index 1 and 50 of 100 bytes, part is 50 / 400 =
    // 0.125, and 0.25 + 0.125 gives 37 after rounding down. An unknown total adds nothing, which
    // leaves 25.
    const double part = t > 0 ? b / (t * n) : 0.0;
    const int loaded = static_cast<int>(std::floor((i / n + part) * 100));
    dispatchEventWith(PROGRESS, false, Json{{"bytesLoaded", loaded}, {"bytesTotal", 100}});
}

}  // namespace zentrove
