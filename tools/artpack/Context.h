#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "Files.h"

namespace zentrove::artpack {

// What the stages of one pack share: where the sources are, the folder being
// filled, and which resources the update may replace.
class Context {
public:
    // The staging folder's scratch folder, removed before the folder is put
    // in place.
    static const char* const SCRATCH;

    Context(std::filesystem::path content, std::filesystem::path out);

    const std::filesystem::path& content() const { return _content; }
    const std::filesystem::path& out() const { return _out; }

    // Writes a file of the application folder (a path relative to it, "/"
    // between folders). Two stages writing the same file is a content fault:
    // one source would silently hide the other.
    void write(const std::string& path, const Bytes& bytes, const std::filesystem::path& source);
    // The source that gave a file of the application folder, or none.
    const std::filesystem::path* sourceOf(const std::string& path) const;

    // Marks a resource (a path relative to "asset/") as one the resource
    // update may replace.
    // A file for a stage's own use while it works; it never reaches the
    // application folder.
    std::filesystem::path scratchFile(const std::string& name) const;

    void markUpdatable(const std::string& resourceName);
    bool isUpdatable(const std::string& resourceName) const { return _updatable.count(resourceName) != 0; }

private:
    std::filesystem::path _content;
    std::filesystem::path _out;
    std::map<std::string, std::filesystem::path> _written;
    std::set<std::string> _updatable;
};

}  // namespace zentrove::artpack
