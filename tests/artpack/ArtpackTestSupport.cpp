/*
 * Runs the packer through the shell and opens what it packed: zip archives with libzip, sounds
 * with mpg123, and the resource list against the files beside it. A file that cannot be read or a
 * scratch folder that cannot be made throws, which ends the test. The checks on packed output
 * report through GoogleTest without stopping, so a caller may get an empty or partial result with
 * the failure already on record.
 */
#include "ArtpackTestSupport.h"

#include <gtest/gtest.h>
#include <mpg123.h>
#include <openssl/evp.h>
#include <sys/wait.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

namespace zentrove::artpack::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    // mkdtemp writes the name it chose over the X's in place, so it needs a mutable string, which
    // afterwards holds the real path.
    std::string pattern = (fs::temp_directory_path() / "artpack-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_path, ec);
}

namespace {
// Between single quotes the shell takes every character as it is except the quote itself, which
// has to close the text, stand escaped and open it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}
}  // namespace

RunResult runArtpack(const std::vector<std::string>& args, const std::string& env, const fs::path& executable) {
    ScratchDir scratch;
    const auto errFile = scratch / "stderr.txt";
    std::vector<std::string> words;
    // Left unquoted in front, so that the shell reads NAME=value as an assignment for this one
    // command; the caller has to quote a value with spaces.
    if (!env.empty()) words.push_back(env);
    words.push_back(quoted(executable.string()));
    for (const auto& a : args) words.push_back(quoted(a));
    words.push_back("2>" + quoted(errFile.string()));
    words.push_back(">/dev/null");
    std::string command;
    for (const auto& w : words) command.append(command.empty() ? "" : " ").append(w);
    const int status = std::system(command.c_str());
    RunResult result;
    // system gives a wait status, not an exit code; -1 stands for a shell that did not exit
    // normally.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (fs::exists(errFile)) {
        auto bytes = readFile(errFile);
        result.errors.assign(bytes.begin(), bytes.end());
    }
    return result;
}

fs::path fixture() { return fs::path(ARTPACK_FIXTURE_DIR); }

// Merges into a folder that already exists: files of the same name are replaced, others in it
// stay.
void copyTree(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> listFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).generic_string());
    }
    // Folders are walked in no fixed order; checkResourceList compares this list as a whole with
    // the keys.
    std::sort(names.begin(), names.end());
    return names;
}

std::string md5Of(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    char hex[3];
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

std::map<std::string, Bytes> readZip(const fs::path& archive) {
    std::map<std::string, Bytes> entries;
    int error = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za) {
        ADD_FAILURE() << archive << " does not open as a zip archive (libzip error " << error << ")";
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            ADD_FAILURE() << "entry " << i << " of " << archive << " has no header";
            continue;
        }
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        Bytes bytes(st.size);
        const zip_int64_t got = f ? zip_fread(f, bytes.data(), bytes.size()) : -1;
        if (f) zip_fclose(f);
        if (got != static_cast<zip_int64_t>(st.size)) ADD_FAILURE() << st.name << " of " << archive << " does not read";
        // A later entry of the same name replaces the earlier one. st.name belongs to the archive,
        // so it is used before zip_close.
        entries[st.name] = std::move(bytes);
    }
    zip_close(za);
    return entries;
}

int Decoded::peak() const {
    int p = 0;
    for (auto s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

double Decoded::meanAbsHead(int ms) const {
    // Whole frames first, then channels: 1 ms at 44100 Hz is 44 frames, or 88 samples in stereo. A
    // shorter sound is taken whole, and no samples give 0.
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(rate * ms / 1000) * channels);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += std::abs(static_cast<int>(samples[i]));
    return n ? sum / static_cast<double>(n) : 0;
}

double Decoded::meanAbsTail(int ms) const {
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(rate * ms / 1000) * channels);
    double sum = 0;
    // n is never more than the sample count, so this unsigned subtraction cannot wrap.
    for (std::size_t i = samples.size() - n; i < samples.size(); ++i) sum += std::abs(static_cast<int>(samples[i]));
    return n ? sum / static_cast<double>(n) : 0;
}

Decoded decodeMp3(const Bytes& mp3) {
    Decoded out;
    ScratchDir scratch;
    const auto file = scratch / "sound.mp3";
    {
        std::ofstream f(file, std::ios::binary);
        f.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    }
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> mh(mpg123_new(nullptr, &error), &mpg123_delete);
    if (!mh) {
        ADD_FAILURE() << "mpg123 does not start: " << mpg123_plain_strerror(error);
        return out;
    }
    // Gapless decoding drops the encoder's padding where the file records it, so length and edge
    // silence are those of the sound itself.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK) {
        ADD_FAILURE() << "mpg123 does not open the sound: " << mpg123_strerror(mh.get());
        return out;
    }
    int encoding = 0;
    // The samples are read below as 16-bit integers, so any other encoding has to stop here.
    if (mpg123_getformat(mh.get(), &out.rate, &out.channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_SIGNED_16) {
        ADD_FAILURE() << "the sound has no 16-bit format: " << mpg123_strerror(mh.get());
        mpg123_close(mh.get());
        return out;
    }
    std::vector<unsigned char> buffer(16384);
    for (;;) {
        size_t done = 0;
        const int rc = mpg123_read(mh.get(), buffer.data(), buffer.size(), &done);
        const auto* s = reinterpret_cast<const std::int16_t*>(buffer.data());
        // Appended before rc is looked at, since the last samples may arrive together with
        // MPG123_DONE.
        out.samples.insert(out.samples.end(), s, s + done / sizeof(std::int16_t));
        if (rc == MPG123_DONE) break;
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
            ADD_FAILURE() << "the sound does not decode: " << mpg123_strerror(mh.get());
            break;
        }
    }
    mpg123_close(mh.get());
    return out;
}

// Voices sound together and the notes of one follow each other: 200 ms plus a rest of 100 beside a
// voice of 250 gives 300.
int recipeLengthMs(const Json& recipe) {
    int longest = 0;
    for (const auto& voice : recipe.at("voices")) {
        int total = 0;
        for (const auto& note : voice.at("notes"))
            total += note.contains("rest") ? note["rest"].get<int>() : note["ms"].get<int>();
        longest = std::max(longest, total);
    }
    return longest;
}

Json checkResourceList(const fs::path& appDir) {
    const auto root = appDir / "asset";
    const auto bytes = readFile(root / "md5.json");
    const auto list = Json::parse(bytes.begin(), bytes.end());
    EXPECT_TRUE(list.is_object());
    std::vector<std::string> files = listFiles(root);
    // The list cannot hold its own sum, so it is taken out before the comparison.
    files.erase(std::remove(files.begin(), files.end(), "md5.json"), files.end());
    std::vector<std::string> keys;
    for (auto it = list.begin(); it != list.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, files) << "the list names exactly the files under asset/";
    const std::regex hex("^[0-9a-f]{32}$");
    for (const auto& name : files) {
        // Already reported by the comparison above; indexing a const object needs the key to
        // exist.
        if (!list.contains(name)) continue;
        const auto& entry = list[name];
        if (!entry.contains("md5") || !entry["md5"].is_string()) {
            ADD_FAILURE() << name << " has no \"md5\" text";
            continue;
        }
        const auto md5 = entry["md5"].get<std::string>();
        EXPECT_TRUE(std::regex_match(md5, hex)) << name << ": " << md5;
        EXPECT_EQ(md5, md5Of(readFile(root / name))) << name;
    }
    return list;
}

}  // namespace zentrove::artpack::test
