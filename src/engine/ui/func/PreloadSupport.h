#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/utils/CToolAsync.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove::preload {

// A preload's two loader listeners. A shared preload is kept alive by them
// until its loader's outcome; one that its caller owns alone is only reached
// while it lives, through its guard.
template <class Preload>
std::pair<platform::Listener, platform::Listener> outcomeListeners(Preload& preload, platform::Guard& guard,
                                                                   void (Preload::*onComplete)(platform::Event&),
                                                                   void (Preload::*onError)(platform::Event&)) {
    if (auto self = preload.weak_from_this().lock()) {
        return {platform::listener([self, onComplete](platform::Event& e) { ((*self).*onComplete)(e); }),
                platform::listener([self, onError](platform::Event& e) { ((*self).*onError)(e); })};
    }
    auto complete = guard.wrap([&preload, onComplete](platform::Event* e) { (preload.*onComplete)(*e); });
    auto error = guard.wrap([&preload, onError](platform::Event* e) { (preload.*onError)(*e); });
    return {platform::listener([complete](platform::Event& e) mutable { complete(&e); }),
            platform::listener([error](platform::Event& e) mutable { error(&e); })};
}

// Preloads every name at once with a fresh preload each; calls back once all
// have finished, failures included.
template <class Preload>
void each(const std::vector<std::string>& names, std::function<void()> callback, bool onlyFromLocal) {
    std::vector<Json> items(names.begin(), names.end());
    CToolAsync::each(
        items,
        [onlyFromLocal](const Json& item, CToolAsync::Callback cb) {
            auto p = std::make_shared<Preload>();
            p->preload(
                item.get<std::string>(), [cb](std::nullptr_t, auto) { cb({nullptr}); }, onlyFromLocal);
        },
        [callback](const CToolAsync::Args&) {
            if (callback) callback();
        });
}

}  // namespace zentrove::preload
