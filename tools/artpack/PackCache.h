#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Files.h"
#include "Pictures.h"

namespace zentrove::artpack {

// Encoded outputs kept from one pack to the next (artpack --cache DIR).
// Drawing a picture is quick; encoding it (PNG filters and zlib at their
// best) is most of a pack's time, and a sound's rendering and MP3 encoding
// the rest. An entry is named by a hash of the artpack executable itself,
// the format and what is encoded (a picture's pixels, a recipe's bytes): the
// same input to the same packer gives the same bytes, and a changed packer
// (its drawing, synthesis or encoding) never reuses what an older one wrote.
namespace PackCache {

// From now on encodings go through the folder (made when missing). `packer`
// is the executable whose bytes salt every entry's name.
void open(const std::filesystem::path& folder, const std::filesystem::path& packer);
void close();
bool isOpen();

// The bytes `encode` gives for the picture in `format` ("png", "jpg",
// "gtx"), taken from the cache when a whole entry is there; without an open
// cache, `encode` itself.
Bytes encoded(const std::string& format, const Picture& picture, const std::function<Bytes()>& encode);
// The same for an output made from the bytes of a source (a sound recipe).
Bytes encoded(const std::string& format, const Bytes& source, const std::function<Bytes()>& encode);

// Removes the entries this pack did not use, so the folder holds what the
// last pack made and no more.
void prune();

}  // namespace PackCache

}  // namespace zentrove::artpack
