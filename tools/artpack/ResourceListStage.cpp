#include "ResourceListStage.h"

#include <nlohmann/json.hpp>

#include "BuildError.h"
#include "Context.h"

namespace zentrove::artpack {

void ResourceListStage::run(Context& context) {
    const auto root = context.out() / "asset";
    const std::string path = std::string("asset/") + RESOURCE;
    if (const auto* source = context.sourceOf(path)) {
        throw BuildError(*source, "the pack makes \"" + path + "\" itself; this file must go");
    }
    // nlohmann's object keeps its keys sorted.
    nlohmann::json list = nlohmann::json::object();
    for (const auto& name : Files::list(root)) {
        if (name == RESOURCE) continue;
        nlohmann::json entry = {{"md5", Files::md5Hex(Files::read(root / name))}};
        if (context.isUpdatable(name)) entry["update"] = 1;
        list[name] = std::move(entry);
    }
    const auto text = list.dump(2) + "\n";
    context.write(path, Bytes(text.begin(), text.end()), root / RESOURCE);
}

}  // namespace zentrove::artpack
