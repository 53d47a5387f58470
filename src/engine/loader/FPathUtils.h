#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/Bytes.h"
#include "platform/Guard.h"

namespace zentrove {

// Where a resource name ("media/alljson.zip", relative to "asset/") lies: the
// application folder (read only), the storage folder (writable) or the
// resource server. A location is "app:" or "storage:" followed by the path in
// that folder, or a plain http(s) address on the resource server.
class FPathUtils {
public:
    using Location = std::string;
    using BytesCallback = std::function<void(platform::SharedBytes bytes)>;

    static FPathUtils& o();

    static std::string getPathPre(const std::string& path);
    std::string getPathExt(const std::string& path) const;

    Location getAppPath(const std::string& name) const;
    Location getStoragePath(const std::string& name) const;
    Location getRemotePath(const std::string& name) const;
    // Storage copy first, then the application copy; none when neither exists.
    std::optional<Location> convertResourcePath(const std::string& name) const;

    bool exists(const Location& location) const;
    bool readFileToByteArray(const Location& location, platform::Bytes& out) const;
    // Both asynchronous reads are of local locations; they complete from a
    // later turn of the loop, never inside the call, exactly once once started:
    // with the bytes, or with none (and an error line) when the read failed.
    bool readFileToByteArrayAsync(const Location& location, BytesCallback completion) const;
    bool readFileToByteArrayAsyncUrl(const Location& location, BytesCallback completion) const;
    bool WriteByteArrayToFile(const platform::Bytes& bytes, const Location& location) const;

    // The file a local location names; none for a remote address, an unknown
    // form, or a path that would leave its folder.
    std::optional<std::filesystem::path> resolve(const Location& location) const;
    // The resource server's base address (ending in "/"): the public
    // configuration's when it has one, else the setting "server.resource".
    static std::string resourceServer();

    static inline const std::string APP_PREFIX = "app:";
    static inline const std::string STORAGE_PREFIX = "storage:";

private:
    // The asynchronous read of a local location; a failure after the start logs
    // failureText(reason) and completes with none.
    bool readAsyncLogged(const Location& location, BytesCallback completion,
                         std::function<std::string(const std::string& why)> failureText) const;

    platform::Guard _guard;
};

}  // namespace zentrove
