/*
 * File access for the stages: whole-file reading and writing, sorted listing, JSON parsing and
 * MD5. File and parse faults are thrown as BuildError with the path concerned.
 */
#include "Files.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "BuildError.h"

namespace zentrove::artpack::Files {

namespace fs = std::filesystem;

Bytes read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BuildError(file, "cannot be read");
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators end in the same way on a read error as at the end of the file, so the stream
    // has to be asked afterwards. An empty file is no error and gives no bytes.
    if (in.bad()) throw BuildError(file, "read failed");
    return bytes;
}

void write(const fs::path& file, const Bytes& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) throw BuildError(file, "cannot create its folder: " + ec.message());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw BuildError(file, "cannot be written");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only here; the stream is therefore
    // tested after it.
    out.close();
    if (!out) throw BuildError(file, "write failed");
}

// Lists regular files at every depth, relative to the folder and with "/" between parts on all
// platforms. A missing folder gives an empty list.
std::vector<std::string> list(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    fs::recursive_directory_iterator it(folder, ec), end;
    if (ec) throw BuildError(folder, "cannot be listed: " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) throw BuildError(folder, "cannot be listed: " + ec.message());
        const auto name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Skipping the entry alone would still descend into a hidden folder and list its
            // contents.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) names.push_back(fs::relative(it->path(), folder).generic_string());
    }
    // Directory order differs between systems; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Json parseJson(const Bytes& bytes, const fs::path& file) {
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        throw BuildError(file, std::string("not valid JSON: ") + e.what());
    }
}

Json readJson(const fs::path& file) { return parseJson(read(file), file); }

std::string md5Hex(const Bytes& bytes) {
    // The context is freed on every way out, including the throw below.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 175 gives "af" and a whole digest gives 32 lower-case
        // characters.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0f]);
    }
    return out;
}

}  // namespace zentrove::artpack::Files
