/*
 * Lists the files already present under asset/ with their MD5 and writes the result as one more
 * resource. It describes what it finds on disk, so files added or changed after it has run would
 * be missing from the list or carry a stale hash.
 */
#include "ResourceListStage.h"

#include "BuildError.h"
#include "Context.h"
#include "platform/Json.h"

namespace zentrove::artpack {

std::string ResourceListStage::platformOf(const std::string& resourceName) {
    static const std::pair<const char*, const char*> folders[] = {
        {"media/gtxAndroid/", "Android"}, {"media/gtxiOs/", "iOS"}, {"media/gtxWindows/", "Windows"}};
    for (const auto& [folder, platform] : folders) {
        // rfind with position 0 can match only at the start, so a folder of that name deeper in
        // the path does not count.
        if (resourceName.rfind(folder, 0) == 0) return platform;
    }
    return "";
}

void ResourceListStage::run(Context& context) {
    const auto root = context.out() / "asset";
    const std::string path = std::string("asset/") + RESOURCE;
    if (const auto* source = context.sourceOf(path)) {
        throw BuildError(*source, "the pack makes \"" + path + "\" itself; this file must go");
    }
    // The names come sorted, so the list is too.
    Json list = Json::object();
    for (const auto& name : Files::list(root)) {
        // The list cannot contain the hash of its own bytes.
        if (name == RESOURCE) continue;
        Json entry = {{"md5", Files::md5Hex(Files::read(root / name))}};
        if (context.isUpdatable(name)) entry["update"] = 1;
        if (const auto platform = platformOf(name); !platform.empty()) entry["platform"] = platform;
        list[name] = std::move(entry);
    }
    const auto text = list.dump(2) + "\n";
    context.write(path, Bytes(text.begin(), text.end()), root / RESOURCE);
}

}  // namespace zentrove::artpack
