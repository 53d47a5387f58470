#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove::artpack::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

struct RunResult {
    int exitCode = -1;
    std::string errors;  // what the tool wrote to stderr
};

// Runs the artpack executable (or another copy of it) with the arguments
// (each quoted for the shell); `env` is put before the command (e.g. "TZ=Asia/Tokyo").
RunResult runArtpack(const std::vector<std::string>& args, const std::string& env = "",
                     const std::filesystem::path& executable = ARTPACK_EXECUTABLE);

// The fixture content folder of these tests.
std::filesystem::path fixture();
void copyTree(const std::filesystem::path& from, const std::filesystem::path& to);

Bytes readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& text);
// Regular files below a folder, relative with "/", sorted.
std::vector<std::string> listFiles(const std::filesystem::path& folder);
std::string md5Of(const Bytes& bytes);

// Every entry of a zip archive by name; fails the test on a broken archive.
std::map<std::string, Bytes> readZip(const std::filesystem::path& archive);

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
    int peak() const;
    // Mean absolute sample over the first or last `ms` milliseconds.
    double meanAbsHead(int ms) const;
    double meanAbsTail(int ms) const;
};
// Decodes MP3 bytes with libmpg123 (gapless); fails the test when it cannot.
Decoded decodeMp3(const Bytes& mp3);

// The length in ms a sound recipe asks for: its longest voice.
int recipeLengthMs(const Json& recipe);

// Checks a packed folder's asset/md5.json against the files under asset/:
// one entry per file (the list itself excepted), each with the file's MD5.
// Gives the parsed list.
Json checkResourceList(const std::filesystem::path& appDir);

}  // namespace zentrove::artpack::test
