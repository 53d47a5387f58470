/*
 * Builds the locations of resources in the application folder, the storage folder and on the
 * resource server, and reads and writes the local ones. Each file access goes through resolve(),
 * which turns a prefixed location into a path and yields none when the result would leave its
 * folder. Reads return false or complete with none on failure, while writes also require the
 * storage prefix. The server address is looked up again on each call, so a changed configuration
 * applies to the next address built.
 */
#include "engine/loader/FPathUtils.h"

#include <memory>
#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/fs/FileAccess.h"

namespace zentrove {

namespace {
// The last resort, used when neither the public configuration nor the settings of a running
// platform give an address.
constexpr const char* DEFAULT_RESOURCE_SERVER = "http://127.0.0.1:3001/";

// compare clamps the length, so a text shorter than the prefix is merely unequal and needs no
// check of its own.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// True when path, taken lexically, stays inside folder.
bool inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    // Works on the text of the paths alone, so the file need not exist yet. With folder "/data",
    // "/data/a/../b.png" becomes "/data/b.png" and passes, while "/data/../etc" becomes "/etc" and
    // fails.
    const std::filesystem::path base = folder.lexically_normal();
    const std::filesystem::path full = path.lexically_normal();
    auto f = full.begin();
    for (const auto& part : base) {
        if (part.empty()) continue;  // the empty last element of a folder ending in "/"
        // Whole parts are compared, so "/database/x" does not pass as lying in "/data", which a
        // plain text prefix would allow.
        if (f == full.end() || *f != part) return false;
        ++f;
    }
    // Something must remain, and nothing that climbs back out.
    if (f == full.end()) return false;
    // Normalising keeps leading ".." parts of a relative path: for folder ".." the path "../../x"
    // matches the first part and still climbs with the second.
    for (; f != full.end(); ++f)
        if (*f == "..") return false;
    return true;
}
}  // namespace

FPathUtils& FPathUtils::o() {
    static FPathUtils instance;
    return instance;
}

// Cuts at the last dot: "media/alljson.zip" gives "media/alljson". A path without a dot comes back
// whole.
std::string FPathUtils::getPathPre(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// The text after the last dot, without the dot itself; empty when there is none.
std::string FPathUtils::getPathExt(const std::string& path) const {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// The packaged location wins when its file exists. The other one is returned unchecked, so a
// result here does not prove that there is a file.
FPathUtils::Location FPathUtils::getAppPath(const std::string& name) const {
    const auto& config = CApplicationConfig::o();
    Location packaged = APP_PREFIX;
    packaged.append(config.RESOURCE_PATH).append(name);
    if (exists(packaged)) return packaged;
    Location other = APP_PREFIX;
    other.append(config.RESOURCE_PATH_NOT_PACKAGE).append(name);
    return other;
}

FPathUtils::Location FPathUtils::getStoragePath(const std::string& name) const {
    Location out = STORAGE_PREFIX;
    out.append(CApplicationConfig::o().RESOURCE_PATH).append(name);
    return out;
}

// The parts are joined as they stand: no separator is added and the name is not encoded.
FPathUtils::Location FPathUtils::getRemotePath(const std::string& name) const {
    Location out = resourceServer();
    out.append(CApplicationConfig::o().RESOURCE_PATH).append(name);
    return out;
}

std::optional<FPathUtils::Location> FPathUtils::convertResourcePath(const std::string& name) const {
    Location stored = getStoragePath(name);
    if (exists(stored)) return stored;
    // Asked again with exists() because getAppPath() may hand back a location with no file behind
    // it.
    Location app = getAppPath(name);
    if (exists(app)) return app;
    return std::nullopt;
}

std::optional<std::filesystem::path> FPathUtils::resolve(const Location& location) const {
    const platform::Runtime* rt = platform::Runtime::current();
    // File calls of the system end a path at a NUL, so the path opened would not be the one
    // checked below.
    if (!rt || location.find('\0') != std::string::npos) return std::nullopt;
    std::filesystem::path folder;
    std::string rest;
    if (startsWith(location, APP_PREFIX)) {
        folder = rt->folders().appDir();
        rest = location.substr(APP_PREFIX.size());
    } else if (startsWith(location, STORAGE_PREFIX)) {
        folder = rt->folders().storageDir();
        rest = location.substr(STORAGE_PREFIX.size());
    } else {
        return std::nullopt;
    }
    // An empty folder would make the path relative to the working directory, and a bare "app:" or
    // "storage:" names no file.
    if (folder.empty() || rest.empty()) return std::nullopt;
    const std::filesystem::path relative(rest);
    // Joining with an absolute path drops the folder on the left, so such a rest must go before
    // the two are put together.
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    std::filesystem::path full = folder / relative;
    if (!inside(folder, full)) return std::nullopt;
    return full;
}

bool FPathUtils::exists(const Location& location) const {
    auto file = resolve(location);
    return file && platform::FileAccess::exists(*file);
}

// out is assigned only after a successful read; on false it keeps what it held.
bool FPathUtils::readFileToByteArray(const Location& location, platform::Bytes& out) const {
    auto file = resolve(location);
    if (!file) return false;
    auto bytes = platform::FileAccess::read(*file);
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

// When the location does not resolve, this returns false and completion never runs, so the caller
// has to handle that case itself.
bool FPathUtils::readAsyncLogged(const Location& location, BytesCallback completion,
                                 std::function<std::string(const std::string& why)> failureText) const {
    auto file = resolve(location);
    if (!file) return false;
    return platform::FileAccess::readAsync(*file, _guard,
                                           [completion = std::move(completion), failureText = std::move(failureText)](
                                               platform::SharedBytes bytes, const std::string& why) {
                                               // A read that started always completes, with none on failure: this
                                               // runs from the loop, so the failure is logged rather than raised.
                                               if (!bytes) CToolLog::o().error(failureText(why));
                                               if (completion) completion(std::move(bytes));
                                           });
}

bool FPathUtils::readFileToByteArrayAsync(const Location& location, BytesCallback completion) const {
    return readAsyncLogged(location, std::move(completion), [location](const std::string& why) {
        return "readFileToByteArrayAsync failed: " + location + " (" + why + ")";
    });
}

// Differs from readFileToByteArrayAsync only in the line logged, which leaves out the reason for
// the failure.
bool FPathUtils::readFileToByteArrayAsyncUrl(const Location& location, BytesCallback completion) const {
    return readAsyncLogged(location, std::move(completion), [location](const std::string&) {
        return std::string("readFileToByteArrayAsyncUrl资源读取失败!{0} ") + location;
    });
}

bool FPathUtils::WriteByteArrayToFile(const platform::Bytes& bytes, const Location& location) const {
    auto file = resolve(location);
    // An "app:" location may well resolve, but that folder is read only, so the prefix is tested
    // as well.
    if (!file || !startsWith(location, STORAGE_PREFIX)) {
        CToolLog::o().error("refused to write outside the storage folder: " + location);
        return false;
    }
    if (auto why = platform::FileAccess::write(*file, bytes)) {
        CToolLog::o().error("write failed: " + *why);
        return false;
    }
    return true;
}

std::string FPathUtils::resourceServer() {
    const Json config = CEngine::getData("CDataPublicConfig");
    if (config.is_object()) {
        auto it = config.find("RESOUNRCE_SERVER");
        // A value that is no string, or an empty one, counts as not configured and falls through
        // to the setting.
        if (it != config.end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
    }
    if (auto* rt = platform::Runtime::current())
        return rt->settings().getString("server.resource", DEFAULT_RESOURCE_SERVER);
    return DEFAULT_RESOURCE_SERVER;
}

}  // namespace zentrove
