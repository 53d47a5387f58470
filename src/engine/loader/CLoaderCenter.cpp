/*
 * Hands out picture and texture loaders from two tables keyed by file name. A getter returns the
 * registered loader or makes one, entering it in its table before watchOutcome attaches the
 * handler that later takes it out. Starting the load is left to the caller.
 */
#include "engine/loader/CLoaderCenter.h"

#include <memory>

namespace zentrove {

namespace {
std::unique_ptr<CLoaderCenter>& instance() {
    static std::unique_ptr<CLoaderCenter> center;
    return center;
}

}  // namespace

CLoaderCenter& CLoaderCenter::o() {
    auto& c = instance();
    if (!c) c = std::make_unique<CLoaderCenter>();
    return *c;
}

// References obtained from o() dangle after this; the next o() builds an empty center.
void CLoaderCenter::reset() { instance().reset(); }

// The center's own handler, added first: it leaves the loader and empties the
// name's entry before any requester hears the outcome. It reaches the table
// through the instance, which may have been dropped meanwhile.
template <class Loader>
void CLoaderCenter::watchOutcome(std::map<std::string, std::shared_ptr<Loader>> CLoaderCenter::*table,
                                 const std::string& name, const std::shared_ptr<Loader>& loader) {
    // Filled in once the handler exists, so the handler can remove itself; a strong pointer here
    // would make it own itself and never be freed.
    auto self = std::make_shared<std::weak_ptr<platform::ListenerFn>>();
    std::weak_ptr<Loader> weak = loader;
    auto handler = platform::listener([table, name, weak, self]() {
        auto l = weak.lock();
        if (!l) return;
        if (auto h = self->lock()) {
            l->removeEventListener(Loader::EVENT_COMPLETE, h);
            l->removeEventListener(Loader::EVENT_ERROR, h);
        }
        if (auto& center = instance()) {
            auto& entries = (*center).*table;
            auto it = entries.find(name);
            // The pointer is compared as well as the name: after a reset, a new center may hold
            // another loader under this name, which the old one's late outcome must not remove.
            if (it != entries.end() && it->second == l) entries.erase(it);
        }
    });
    *self = handler;
    loader->addEventListener(Loader::EVENT_COMPLETE, handler);
    loader->addEventListener(Loader::EVENT_ERROR, handler);
}

CImageLoaderPtr CLoaderCenter::getLoader(const std::string& fileName, bool) {
    auto it = _loaders.find(fileName);
    if (it != _loaders.end()) return it->second;
    auto loader = std::make_shared<CImageLoader>();
    _loaders[fileName] = loader;
    watchOutcome(&CLoaderCenter::_loaders, fileName, loader);
    return loader;
}

CGtxLoaderPtr CLoaderCenter::getGtxLoader(const std::string& fileName, bool) {
    auto it = _gtxLoaders.find(fileName);
    if (it != _gtxLoaders.end()) return it->second;
    auto loader = std::make_shared<CGtxLoader>();
    _gtxLoaders[fileName] = loader;
    watchOutcome(&CLoaderCenter::_gtxLoaders, fileName, loader);
    return loader;
}

}  // namespace zentrove
