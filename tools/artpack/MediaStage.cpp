#include "MediaStage.h"

#include <filesystem>

#include "BuildError.h"
#include "Context.h"
#include "Pictures.h"
#include "art/Art.h"

namespace zentrove::artpack {

namespace {
std::string lowerExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = name.substr(dot + 1);
    for (auto& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

constexpr const char* PICTURE_SUFFIX = ".png.json";

bool isPictureDescription(const std::string& name) {
    const std::string suffix = PICTURE_SUFFIX;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void MediaStage::run(Context& context) {
    const auto folder = context.content() / SOURCE;
    for (const auto& file : Files::list(folder)) {
        const auto path = folder / file;
        if (isPictureDescription(file)) {
            // A drawn picture at its place in the folder: "<path>.png.json" makes "<path>.png".
            const std::string png = file.substr(0, file.size() - std::string(".json").size());
            const std::string stem = std::filesystem::path(png).stem().string();
            const Json description = Files::readJson(path);
            if (!description.is_object())
                throw BuildError(path, "a drawn picture is an object {\"width\", \"height\", \"colour\", \"art\"}");
            const auto picture = art::drawDescription(stem, description, "colour", path);
            const std::string resource = "media/" + png;
            context.write("asset/" + resource, Pictures::encodePng(picture), path);
            context.markUpdatable(resource);
            continue;
        }
        const auto bytes = Files::read(path);
        if (lowerExtension(file) == "json") Files::parseJson(bytes, path);
        const std::string resource = std::string("media/") + file;
        context.write("asset/" + resource, bytes, path);
        context.markUpdatable(resource);
    }
}

}  // namespace zentrove::artpack
