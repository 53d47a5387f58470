#include "MediaStage.h"

#include "Context.h"

namespace zentrove::artpack {

namespace {
bool isJsonName(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (auto& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == "json";
}
}  // namespace

void MediaStage::run(Context& context) {
    const auto folder = context.content() / SOURCE;
    for (const auto& file : Files::list(folder)) {
        const auto path = folder / file;
        const auto bytes = Files::read(path);
        if (isJsonName(file)) Files::parseJson(bytes, path);
        const std::string resource = std::string("media/") + file;
        context.write("asset/" + resource, bytes, path);
        context.markUpdatable(resource);
    }
}

}  // namespace zentrove::artpack
