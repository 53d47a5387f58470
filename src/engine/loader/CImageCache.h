#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "platform/Bytes.h"
#include "platform/display/BitmapData.h"

namespace zentrove {

// The 50 most recently used pictures and compressed-texture files, by full
// resource name. A use is an add or a hit; eviction happens only on add, and
// an evicted value is not disposed (a view showing it keeps it).
class CImageCache {
public:
    static constexpr std::size_t MAX_CACHE_LENGTH = 50;
    using BitmapPtr = std::shared_ptr<platform::display::BitmapData>;
    // Nothing, a decoded picture, or the bytes of a compressed texture.
    using Value = std::variant<std::monostate, BitmapPtr, platform::SharedBytes>;

    static CImageCache& o();
    static void reset();

    void addCache(const std::string& key, Value value);
    // Nothing on a miss; a hit makes the key the most recently used.
    Value getCache(const std::string& key);

    BitmapPtr getBitmap(const std::string& key);
    platform::SharedBytes getBytes(const std::string& key);

    std::size_t size() const { return _table.size(); }
    // Looks without counting as a use.
    bool contains(const std::string& key) const { return _table.count(key) != 0; }

private:
    void _pushKeyEnd(const std::string& key, const Value& value);
    void _reduceCache();

    std::map<std::string, Value> _table;
    std::list<std::pair<std::string, Value>> _order;  // least recently used first
};

}  // namespace zentrove
