#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove::artpack {

using Bytes = std::vector<std::uint8_t>;

// File helpers of the pack; every failure is a BuildError naming the file.
namespace Files {

Bytes read(const std::filesystem::path& file);
void write(const std::filesystem::path& file, const Bytes& bytes);

// Regular files below `folder`, as paths relative to it with "/" between
// folders, in byte order of those paths. Hidden files and folders (a name
// starting with ".") are left out. A missing folder gives no files.
std::vector<std::string> list(const std::filesystem::path& folder);

// Parses the file as UTF-8 JSON; a malformed file fails with the parser's
// position and reason.
Json readJson(const std::filesystem::path& file);
Json parseJson(const Bytes& bytes, const std::filesystem::path& file);

std::string md5Hex(const Bytes& bytes);

}  // namespace Files

}  // namespace zentrove::artpack
