#include "platform/fs/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zentrove::platform {

namespace {
// A temporary file is "." + the target's name + this + six characters of mkstemp.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr size_t TEMPORARY_SUFFIX = 6;

WholeFile::StepHook& stepHook() {
    static WholeFile::StepHook hook;
    return hook;
}

void step(WholeFile::WriteStep at) {
    if (stepHook()) stepHook()(at);
}

std::string reason(const std::string& what, const std::filesystem::path& file, int err) {
    std::string out = what;
    out.append(" ");
    out.append(file.string());
    out.append(": ");
    out.append(std::strerror(err));
    return out;
}

class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    int release() {
        int fd = _fd;
        _fd = -1;
        return fd;
    }

private:
    int _fd;
};
}  // namespace

bool WholeFile::exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::optional<WholeFile::Bytes> WholeFile::read(const std::filesystem::path& file, std::string* error) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (error) *error = reason("cannot open", file, errno);
        return std::nullopt;
    }
    Bytes out;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = reason("cannot read", file, errno);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    return out;
}

std::optional<std::string> WholeFile::makeFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return std::nullopt;
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto e = makeFolders(folder.parent_path())) return e;
    }
    if (::mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST)
        return reason("cannot make folder", folder, errno);
    if (!std::filesystem::is_directory(folder, ec)) return reason("cannot make folder", folder, ENOTDIR);
    return std::nullopt;
}

std::optional<std::string> WholeFile::append(const std::filesystem::path& file, std::string_view text) {
    if (file.has_parent_path()) {
        if (auto e = makeFolders(file.parent_path())) return e;
    }
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, FILE_MODE));
    if (fd.get() < 0) return reason("cannot open", file, errno);
    // A file an older version made readable by all is closed to others from now on.
    ::fchmod(fd.get(), FILE_MODE);
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return reason("cannot write", file, errno);
        }
        done += static_cast<size_t>(n);
    }
    return std::nullopt;
}

std::optional<std::string> WholeFile::writeAtomic(const std::filesystem::path& file, const Bytes& bytes) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (auto e = makeFolders(folder)) return e;

    std::string name = ".";
    name.append(file.filename().string());
    name.append(TEMPORARY_MARK);
    name.append("XXXXXX");
    std::string tmpl = (folder / name).string();
    Fd fd(::mkostemp(tmpl.data(), O_CLOEXEC));
    if (fd.get() < 0) return reason("cannot make a temporary file for", file, errno);
    const std::filesystem::path tmp = tmpl;
    step(WriteStep::TemporaryMade);
    auto fail = [&](const std::string& what) {
        int err = errno;
        ::close(fd.release());
        ::unlink(tmp.c_str());
        return reason(what, file, err);
    };

    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, std::min(bytes.size() - done, WRITE_PART));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        done += static_cast<size_t>(n);
        if (done < bytes.size()) step(WriteStep::PartWritten);
    }
    step(WriteStep::Written);
    if (::fsync(fd.get()) != 0) return fail("cannot sync");
    if (::close(fd.release()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return reason("cannot close", file, err);
    }
    step(WriteStep::Synced);
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return reason("cannot rename into", file, err);
    }
    step(WriteStep::Renamed);
    // The rename itself lasts only once the folder is on disk.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return std::nullopt;
}

void WholeFile::setStepHook(StepHook hook) { stepHook() = std::move(hook); }

size_t WholeFile::removeLeftovers(const std::filesystem::path& folder, std::string_view namePrefix,
                                  std::chrono::seconds olderThan) {
    auto isTemporary = [&](const std::string& name) {
        if (name.size() < 1 + namePrefix.size() + TEMPORARY_MARK.size() + TEMPORARY_SUFFIX) return false;
        const size_t markAt = name.size() - TEMPORARY_SUFFIX - TEMPORARY_MARK.size();
        return name[0] == '.' && name.compare(1, namePrefix.size(), namePrefix) == 0 &&
               name.compare(markAt, TEMPORARY_MARK.size(), TEMPORARY_MARK) == 0;
    };
    const auto cutoff = std::filesystem::file_time_type::clock::now() - olderThan;
    size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporary(it->path().filename().string())) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const auto changed = it->last_write_time(fileEc);
        if (fileEc || changed > cutoff) continue;
        if (std::filesystem::remove(it->path(), fileEc)) ++removed;
    }
    return removed;
}

}  // namespace zentrove::platform
