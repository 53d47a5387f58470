#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace zentrove::platform {

// Containers nested deeper than this are refused: code that walks a value
// recursively (writing it out, comparing it) must not run out of stack.
inline constexpr int kJsonMaxDepth = 1024;
// Bytes after the text the fast reader may look at; a caller that has them
// spare (and zeroed) saves a copy of the text.
inline constexpr size_t kJsonReadAhead = 64;

// Reads one JSON text as Json::parse(text, nullptr, false) reads it, several
// times faster: the same values and number kinds (integers stay integers,
// too large ones become doubles), keys in the order read, a repeated key in
// its first place with its last value. Gives a discarded value for anything
// that is no JSON text, and for containers nested deeper than kJsonMaxDepth.
// `readable`: how many bytes after the text may be read.
Json parseJsonText(std::string_view text, size_t readable = 0);

// Writes a value as v.dump(-1, ' ', false, Json::error_handler_t::replace)
// does (compact, UTF-8 kept, invalid UTF-8 replaced), faster.
std::string dumpJsonText(const Json& v);
void appendJsonText(const Json& v, std::string& out);

}  // namespace zentrove::platform
