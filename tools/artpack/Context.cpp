#include "Context.h"

#include "BuildError.h"

namespace zentrove::artpack {

const char* const Context::SCRATCH = ".scratch";

Context::Context(std::filesystem::path content, std::filesystem::path out)
    : _content(std::move(content)), _out(std::move(out)) {}

void Context::write(const std::string& path, const Bytes& bytes, const std::filesystem::path& source) {
    if (!_written.insert(path).second) throw BuildError(source, "gives \"" + path + "\", which another source gives too");
    Files::write(_out / path, bytes);
}

std::filesystem::path Context::scratchFile(const std::string& name) const { return _out / SCRATCH / name; }

void Context::markUpdatable(const std::string& resourceName) { _updatable.insert(resourceName); }

}  // namespace zentrove::artpack
