/*
 * Reads, appends to and replaces files through POSIX descriptors, and sweeps up temporary files
 * that broken-off writes left behind. An atomic write goes through PartFile: create() opens a
 * temporary file beside the target, append() fills it, and commit() syncs it, closes it and
 * renames it over the target. Failures come back as text built by reason() from errno. The step
 * hook is shared by the whole process and is called between the stages of a write. The sweeps
 * recognise leftovers by the same name pattern that create() builds.
 */
#include "platform/fs/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

namespace zentrove::platform {

namespace {
// A temporary file is "." + the target's name + this + six characters of mkstemp.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr size_t TEMPORARY_SUFFIX = 6;

// The hook lives in a function-local static, so it is constructed on first use whatever the order
// in which other statics are set up.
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

// Owns one descriptor and closes it on every way out of a function. Copying is deleted because two
// owners would close the same number twice. Minus one stands for none, while 0 is a valid
// descriptor.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    // Passes ownership to the caller; the destructor then closes nothing.
    int release() {
        int fd = _fd;
        _fd = -1;
        return fd;
    }

private:
    int _fd;
};
}  // namespace

// The error_code form keeps a missing or unreachable path from throwing; it simply gives false. A
// folder gives false too.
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
        // One call may return fewer bytes than asked for, so the loop goes on until a read returns
        // 0, the end of the file. An empty file therefore gives an empty vector, not nullopt.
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
    // Recurses upwards until it meets a folder that exists. The root is its own parent, so the
    // comparison with folder is what ends the recursion there.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto e = makeFolders(folder.parent_path())) return e;
    }
    // EEXIST is no failure: another process may have made the folder since the check above, or a
    // path such as "a/b/" had "a/b" made as its parent. The next check still rejects an ordinary
    // file of that name.
    if (::mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST)
        return reason("cannot make folder", folder, errno);
    if (!std::filesystem::is_directory(folder, ec)) return reason("cannot make folder", folder, ENOTDIR);
    return std::nullopt;
}

std::optional<std::string> WholeFile::syncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return reason("cannot open folder", folder, errno);
    if (::fsync(dir.get()) != 0) return reason("cannot sync folder", folder, errno);
    return std::nullopt;
}

std::optional<std::string> WholeFile::append(const std::filesystem::path& file, std::string_view text, bool sync) {
    if (file.has_parent_path()) {
        if (auto e = makeFolders(file.parent_path())) return e;
    }
    // O_APPEND puts each write at the current end of the file, even when another process has
    // extended it meanwhile. The mode given here counts only when the file is created.
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, FILE_MODE));
    if (fd.get() < 0) return reason("cannot open", file, errno);
    // A file an older version made readable by all is closed to others from now on.
    ::fchmod(fd.get(), FILE_MODE);
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so done marks where the next one starts. A
        // failure midway leaves the part already written in the file.
        ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return reason("cannot write", file, errno);
        }
        done += static_cast<size_t>(n);
    }
    if (sync) {
        if (::fsync(fd.get()) != 0) return reason("cannot sync", file, errno);
        step(WriteStep::Appended);
    }
    return std::nullopt;
}

std::unique_ptr<WholeFile::PartFile> WholeFile::PartFile::create(const std::filesystem::path& target,
                                                                 std::string* error) {
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (auto e = makeFolders(folder)) {
        if (error) *error = *e;
        return nullptr;
    }
    std::string name = ".";
    name.append(target.filename().string());
    name.append(TEMPORARY_MARK);
    name.append("XXXXXX");
    std::string tmpl = (folder / name).string();
    // Replaces the six X characters in tmpl with a unique ending and creates the file, so
    // afterwards tmpl holds the real name that commit() and the destructor need.
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = reason("cannot make a temporary file for", target, errno);
        return nullptr;
    }
    return std::unique_ptr<PartFile>(new PartFile(target, tmpl, fd));
}

WholeFile::PartFile::PartFile(std::filesystem::path target, std::filesystem::path temporary, int fd)
    : _target(std::move(target)), _temporary(std::move(temporary)), _fd(fd), _unwinding(std::uncaught_exceptions()) {}

// Compares the exceptions in flight with the count at construction. Made with 0 and destroyed with
// 0, an uncommitted file is removed; destroyed with 1, an exception is unwinding and the file
// stays. An object made during unwinding starts at 1, so its normal end still removes the file.
WholeFile::PartFile::~PartFile() {
    if (_fd >= 0) ::close(_fd);
    if (!_committed && std::uncaught_exceptions() == _unwinding) ::unlink(_temporary.c_str());
}

std::optional<std::string> WholeFile::PartFile::append(const void* data, size_t size) {
    if (_fd < 0 || _committed) return "already closed: " + _temporary.string();
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(_fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return reason("cannot write", _target, errno);
        }
        done += static_cast<size_t>(n);
    }
    // Counted only once the whole block is written; a failed append leaves the size as it was.
    _size += size;
    return std::nullopt;
}

std::optional<std::string> WholeFile::PartFile::commit(bool syncFolder) {
    if (_fd < 0 || _committed) return "already closed: " + _temporary.string();
    // The bytes must be on disk before the rename, or a crash could leave the target's name on a
    // file with missing content.
    if (::fsync(_fd) != 0) return reason("cannot sync", _target, errno);
    const int fd = _fd;
    // Cleared before close so that the destructor does not close the number again, even when close
    // reports an error.
    _fd = -1;
    if (::close(fd) != 0) return reason("cannot close", _target, errno);
    step(WriteStep::Synced);
    if (::rename(_temporary.c_str(), _target.c_str()) != 0) return reason("cannot rename into", _target, errno);
    // Set before the hook runs: should the hook throw, the object already counts as committed.
    _committed = true;
    step(WriteStep::Renamed);
    // The rename itself lasts only once the folder is on disk.
    if (syncFolder)
        WholeFile::syncFolder(_target.has_parent_path() ? _target.parent_path() : std::filesystem::path("."));
    return std::nullopt;
}

std::optional<std::string> WholeFile::writeAtomic(const std::filesystem::path& file, const Bytes& bytes) {
    std::string why;
    auto part = PartFile::create(file, &why);
    if (!part) return why;
    step(WriteStep::TemporaryMade);
    size_t done = 0;
    // With 2.5 MiB this makes three appends and reports PartWritten twice, the last part being
    // reported as Written. Empty bytes skip the loop and replace the target with an empty file. An
    // early return destroys part, which removes the temporary file.
    while (done < bytes.size()) {
        const size_t n = std::min(bytes.size() - done, WRITE_PART);
        if (auto failed = part->append(bytes.data() + done, n)) return failed;
        done += n;
        if (done < bytes.size()) step(WriteStep::PartWritten);
    }
    step(WriteStep::Written);
    return part->commit();
}

void WholeFile::setStepHook(StepHook hook) { stepHook() = std::move(hook); }

namespace {

// Checks both ends of the name and leaves the middle free. ".save.json.tmp-Ab12Cd" has 21
// characters, so the mark must start at 21 - 6 - 5 = 10. The length check comes first, so that
// markAt cannot wrap and the prefix cannot overlap the mark.
bool isTemporaryName(const std::string& name, std::string_view namePrefix) {
    if (name.size() < 1 + namePrefix.size() + TEMPORARY_MARK.size() + TEMPORARY_SUFFIX) return false;
    const size_t markAt = name.size() - TEMPORARY_SUFFIX - TEMPORARY_MARK.size();
    return name[0] == '.' && name.compare(1, namePrefix.size(), namePrefix) == 0 &&
           name.compare(markAt, TEMPORARY_MARK.size(), TEMPORARY_MARK) == 0;
}

// Removes the entry when it is a temporary file last changed before cutoff.
bool removeIfLeftover(const std::filesystem::directory_entry& entry, std::string_view namePrefix,
                      std::filesystem::file_time_type cutoff) {
    if (!isTemporaryName(entry.path().filename().string(), namePrefix)) return false;
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    const auto changed = entry.last_write_time(ec);
    // An unreadable time counts as too recent, so the file stays.
    if (ec || changed > cutoff) return false;
    return std::filesystem::remove(entry.path(), ec);
}

}  // namespace

size_t WholeFile::removeLeftovers(const std::filesystem::path& folder, std::string_view namePrefix,
                                  std::chrono::seconds olderThan) {
    const auto cutoff = std::filesystem::file_time_type::clock::now() - olderThan;
    size_t removed = 0;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec, which ends the loop at once with 0
    // removed.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        removed += removeIfLeftover(*it, namePrefix, cutoff);
    return removed;
}

// Passes an empty prefix, which every name starts with, so only the leading dot, the mark and the
// length decide.
size_t WholeFile::removeLeftoversBelow(const std::filesystem::path& folder, std::chrono::seconds olderThan) {
    const auto cutoff = std::filesystem::file_time_type::clock::now() - olderThan;
    size_t removed = 0;
    std::error_code ec;
    // Links are not followed: nothing outside the folder is touched.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        removed += removeIfLeftover(*it, "", cutoff);
    return removed;
}

}  // namespace zentrove::platform
