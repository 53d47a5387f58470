#pragma once
#include <sys/stat.h>

#include <filesystem>

namespace zentrove::test {

// The permission bits of a file or folder (0777 part), or -1 when it is missing.
inline int modeOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

// The common umask 022 for the test's span, so a file made readable by all shows as such.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask = 022) : _old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t _old;
};

}  // namespace zentrove::test
