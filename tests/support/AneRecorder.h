#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/ane/ExtensionContext.h"

namespace zentrove::test {

// Stands in for one extension id: records every call {function, args} and
// every context made, and answers functions from a table of results.
class AneRecorder {
public:
    struct Context : platform::ane::ExtensionContext {
        Context(AneRecorder* owner, std::string id, std::string type)
            : ExtensionContext(std::move(id), std::move(type)), owner(owner) {}
        AneRecorder* owner;

    protected:
        Json onCall(const std::string& fn, const Json& args) override {
            owner->calls.push_back({{"function", fn}, {"args", args}});
            auto it = owner->results.find(fn);
            return it == owner->results.end() ? Json(nullptr) : *it;
        }
        void onDispose() override { ++owner->disposed; }
    };

    explicit AneRecorder(const std::string& extensionId) : _id(extensionId) {
        platform::ane::ExtensionContext::install(extensionId, [this](const std::string& type) {
            auto c = std::make_shared<Context>(this, _id, type);
            contexts.push_back(c);
            contextTypes.push_back(type);
            return std::static_pointer_cast<platform::ane::ExtensionContext>(c);
        });
    }
    // Contexts still held elsewhere are closed now, so none reaches this recorder later.
    ~AneRecorder() {
        for (auto& c : contexts) c->dispose();
        platform::ane::ExtensionContext::uninstall(_id);
    }

    // The calls of one function, in order.
    std::vector<Json> argsOf(const std::string& fn) const {
        std::vector<Json> out;
        for (const auto& c : calls)
            if (c["function"] == fn) out.push_back(c["args"]);
        return out;
    }
    std::vector<std::string> functions() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c["function"].get<std::string>());
        return out;
    }

    std::vector<Json> calls;
    Json results = Json::object();
    std::vector<std::shared_ptr<Context>> contexts;
    std::vector<std::string> contextTypes;
    int disposed = 0;

private:
    std::string _id;
};

}  // namespace zentrove::test
