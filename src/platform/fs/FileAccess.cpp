/*
 * Reads and writes whole files through WholeFile, either at once or on a later timer turn.
 * readAsync has two ways to fail: a refusal now returns false with the reason in error, and the
 * completion is not called; a failure on the later turn reaches the completion instead.
 */
#include "platform/fs/FileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/Runtime.h"
#include "platform/fs/WholeFile.h"

namespace zentrove::platform {

bool FileAccess::exists(const std::filesystem::path& file) { return WholeFile::exists(file); }

std::optional<Bytes> FileAccess::read(const std::filesystem::path& file, std::string* error) {
    if (!WholeFile::exists(file)) {
        if (error) *error = "no such file " + file.string();
        return std::nullopt;
    }
    return WholeFile::read(file, error);
}

std::optional<std::string> FileAccess::write(const std::filesystem::path& file, const Bytes& bytes) {
    return WholeFile::writeAtomic(file, bytes);
}

bool FileAccess::readAsync(const std::filesystem::path& file, const Guard& owner, Completion completion,
                           std::string* error) {
    Runtime* runtime = Runtime::current();
    if (!runtime) {
        if (error) *error = "no runtime to complete the read";
        return false;
    }
    if (!WholeFile::exists(file)) {
        if (error) *error = "no such file " + file.string();
        return false;
    }
    // Tried now, so a file that cannot be opened is refused at once; read on
    // the later turn, when it may have gone or changed (then that turn's content
    // or the failure counts).
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    // Wrapped by the owner's guard before it is queued, so the timer holds the guarded form and
    // not the bare completion.
    auto done = owner.wrap(std::move(completion));
    // The path is captured by value because the caller's reference may be gone by then; error is
    // not captured, so it need only live through this call.
    runtime->timers().setTimeout(0, [file, done]() mutable {
        std::string why;
        auto bytes = WholeFile::read(file, &why);
        if (!bytes) {
            done(SharedBytes(), why);
            return;
        }
        // The bytes are moved into the shared buffer, not copied; an empty reason marks success.
        done(std::make_shared<const Bytes>(std::move(*bytes)), std::string());
    });
    return true;
}

}  // namespace zentrove::platform
