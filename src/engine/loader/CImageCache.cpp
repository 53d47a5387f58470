/*
 * Keeps a map for lookups in step with a list ordered by use. An add or a hit moves the key to the
 * list's end, and eviction takes from the front. Both must hold the same keys.
 */
#include "engine/loader/CImageCache.h"

namespace zentrove {

namespace {
std::unique_ptr<CImageCache>& instance() {
    static std::unique_ptr<CImageCache> cache;
    return cache;
}
}  // namespace

CImageCache& CImageCache::o() {
    auto& c = instance();
    if (!c) c = std::make_unique<CImageCache>();
    return *c;
}

// A reference kept from o() must not be used after this; the next o() makes an empty cache.
void CImageCache::reset() { instance().reset(); }

void CImageCache::addCache(const std::string& key, Value value) {
    _table[key] = value;
    _pushKeyEnd(key, value);
    _reduceCache();
}

CImageCache::Value CImageCache::getCache(const std::string& key) {
    auto it = _table.find(key);
    if (it == _table.end()) return {};
    Value v = it->second;
    _pushKeyEnd(key, v);
    return v;
}

CImageCache::BitmapPtr CImageCache::getBitmap(const std::string& key) {
    auto v = getCache(key);
    auto* p = std::get_if<BitmapPtr>(&v);
    return p ? *p : nullptr;
}

platform::SharedBytes CImageCache::getBytes(const std::string& key) {
    auto v = getCache(key);
    auto* p = std::get_if<platform::SharedBytes>(&v);
    return p ? *p : nullptr;
}

// The old entry must go first: were a key listed twice, evicting its stale front entry would drop
// a recently used value from the table.
void CImageCache::_pushKeyEnd(const std::string& key, const Value& value) {
    for (auto it = _order.begin(); it != _order.end();) {
        if (it->first == key) it = _order.erase(it);
        else ++it;
    }
    _order.emplace_back(key, value);
}

void CImageCache::_reduceCache() {
    while (_order.size() > MAX_CACHE_LENGTH) {
        _table.erase(_order.front().first);
        _order.pop_front();
    }
}

}  // namespace zentrove
