/*
 * Keeps the record of which source gave each output file, and writes the files through it so that
 * two sources cannot claim the same path. The same object holds the set of updatable resources.
 */
#include "Context.h"

#include "BuildError.h"

namespace zentrove::artpack {

const char* const Context::SCRATCH = ".scratch";

Context::Context(std::filesystem::path content, std::filesystem::path out)
    : _content(std::move(content)), _out(std::move(out)) {}

void Context::write(const std::string& path, const Bytes& bytes, const std::filesystem::path& source) {
    // The path is claimed before anything reaches the disk, so a second claim throws while the
    // first file is still intact.
    auto [it, fresh] = _written.emplace(path, source);
    if (!fresh) throw BuildError(source, "gives \"" + path + "\", which " + it->second.string() + " gives too");
    Files::write(_out / path, bytes);
}

const std::filesystem::path* Context::sourceOf(const std::string& path) const {
    auto it = _written.find(path);
    // Points into the map itself; it stays valid while the context lives, as entries are never
    // erased.
    return it == _written.end() ? nullptr : &it->second;
}

std::filesystem::path Context::scratchFile(const std::string& name) const { return _out / SCRATCH / name; }

void Context::markUpdatable(const std::string& resourceName) { _updatable.insert(resourceName); }

}  // namespace zentrove::artpack
