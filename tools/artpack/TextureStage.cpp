/*
 * Sorts the files under the texture root into textures, then turns each texture's one source into
 * its output files. Files are first gathered by top folder, groups are then split into their
 * member textures, and a last loop validates and encodes each texture in turn. Frames are packed
 * into an atlas with an XML description; a single source is written as PNG, JPEG or the client's
 * compressed format, depending on its file name. Each resource written is also marked as
 * updatable.
 */
#include "TextureStage.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>

#include "BuildError.h"
#include "Context.h"
#include "PackCache.h"
#include "Pictures.h"
#include "art/Art.h"

namespace zentrove::artpack {

namespace fs = std::filesystem;

namespace {

// Dots and slashes are refused too, so a frame called "a.b.png" fails because its stem is "a.b".
bool isName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// A generated picture's description: {"width", "height", "colour", "art"},
// in frames/ also "count" (frames <stem>_01 ... of one animation).
Json readDescription(const fs::path& file) {
    // Checks the outer shape alone; the keys and their values are checked later, when the picture
    // is drawn.
    const auto j = Files::readJson(file);
    if (!j.is_object())
        throw BuildError(file, "a generated picture is an object {\"width\", \"height\", \"colour\", \"art\"}");
    return j;
}

// Returns 0 when there is no "count", which the caller takes as one still picture under its plain
// name. The limit of 99 keeps the numbers in frame names at two digits.
int countOf(const Json& j, const fs::path& file) {
    auto it = j.find("count");
    if (it == j.end()) return 0;
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 99)
        throw BuildError(file, "\"count\" must be a whole number from 1 to 99");
    return it->get<int>();
}

// A frame's optional pivot {"pivotX", "pivotY"}: both or neither. It may lie
// outside the frame (a flag turns about the tower it flies on), but within a
// page's reach of it.
std::optional<Pictures::Pivot> pivotOf(const Json& j, const fs::path& file) {
    const auto x = j.find("pivotX"), y = j.find("pivotY");
    if (x == j.end() && y == j.end()) return std::nullopt;
    if (x == j.end() || y == j.end())
        throw BuildError(file, "\"pivotX\" and \"pivotY\" are given together (the point a frame stands on)");
    // The error text below spells this limit out as 2048, so the two must change together.
    const double reach = TextureStage::MAX_SIDE;
    const auto read = [&](const Json::const_iterator& v, const char* key) {
        if (!v->is_number() || v->get<double>() < -reach || v->get<double>() > reach)
            throw BuildError(file, std::string("\"") + key + "\" is a number from -2048 to 2048");
        return v->get<double>();
    };
    return Pictures::Pivot{read(x, "pivotX"), read(y, "pivotY")};
}

// A picture source: a PNG as drawn, or a generated picture.
Picture readPicture(const fs::path& file, const std::string& name) {
    // The file's extension decides the route. Unlike frames, a generated picture here is drawn
    // without naming "count" or the pivot keys as extra keys.
    if (file.extension() == ".png") return Pictures::readPng(file);
    return art::drawDescription(name, readDescription(file), "colour", file);
}

// Writes the low byte first whatever the machine's own byte order: a width of 256 in 4 bytes
// becomes 0, 1, 0, 0.
void putLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The client's compressed-texture file: "ZGTX", version 1, no flags, the
// size, then a zlib stream of the RGBA rows.
Bytes encodeGtx(const Picture& p, const fs::path& source) {
    Bytes out = {'Z', 'G', 'T', 'X'};
    putLe(out, 1, 2);
    putLe(out, 0, 2);
    putLe(out, static_cast<std::uint32_t>(p.width), 4);
    putLe(out, static_cast<std::uint32_t>(p.height), 4);
    // The size goes in as the room available, zlib's upper bound for this input, and comes back as
    // the length really used. Only that many bytes may be copied to the output; the rest of the
    // buffer is padding.
    uLongf size = compressBound(static_cast<uLong>(p.rgba.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, p.rgba.data(), static_cast<uLong>(p.rgba.size()), 9) != Z_OK)
        throw BuildError(source, "could not be compressed");
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<long>(size));
    return out;
}

// A side of exactly 2048 passes. This guards single sources, given PNGs above all; frames are held
// to the same limit when the atlas is packed.
void checkSize(const Picture& p, const fs::path& file) {
    if (p.width > TextureStage::MAX_SIDE || p.height > TextureStage::MAX_SIDE)
        throw BuildError(
            file, std::string("is ").append(std::to_string(p.width)) +
                      std::string(" x ").append(std::to_string(p.height)) +
                      std::string(" pixels; a texture is at most ").append(std::to_string(TextureStage::MAX_SIDE)) +
                      " pixels a side");
}

}  // namespace

void TextureStage::run(Context& context) {
    const auto root = context.content() / SOURCE;
    // By texture folder: its source files, relative to it.
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& file : Files::list(root)) {
        const auto slash = file.find('/');
        if (slash == std::string::npos)
            throw BuildError(root / file, "a texture is a folder content/textures/<name>/ holding its source");
        folders[file.substr(0, slash)].push_back(file.substr(slash + 1));
    }
    // A folder holding only texture folders is a group: its textures land in media/<group>/.
    auto isGroup = [](const std::vector<std::string>& files) {
        // One loose file or one file under "frames/" is enough to make the folder a texture. The
        // list has at least one file, since a folder enters the map together with its first file;
        // an empty list would count as a group.
        return std::all_of(files.begin(), files.end(), [](const std::string& f) {
            const auto slash = f.find('/');
            return slash != std::string::npos && f.substr(0, slash) != "frames";
        });
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> textures;
    for (const auto& [name, files] : folders) {
        if (!isName(name)) throw BuildError(root / name, "texture names use only letters, digits, \"_\" and \"-\"");
        if (!isGroup(files)) {
            textures.emplace_back(name, files);
            continue;
        }
        std::map<std::string, std::vector<std::string>> members;
        for (const auto& f : files) {
            const auto slash = f.find('/');
            // The source "ui/button/picture.png" was stored as "button/picture.png" under "ui";
            // here it becomes "picture.png" under "button", and the texture is then called
            // "ui/button".
            members[f.substr(0, slash)].push_back(f.substr(slash + 1));
        }
        for (auto& [member, memberFiles] : members) {
            if (!isName(member))
                throw BuildError(root / name / member, "texture names use only letters, digits, \"_\" and \"-\"");
            textures.emplace_back(name + "/" + member, std::move(memberFiles));
        }
    }
    for (const auto& [name, files] : textures) {
        const auto folder = root / name;
        // The atlas names its page by the file's own name, without the group.
        const std::string baseName = name.substr(name.rfind('/') + 1);
        std::vector<std::string> frames;
        std::vector<std::string> singles;
        for (const auto& f : files) {
            if (f.rfind("frames/", 0) == 0) {
                const auto frame = f.substr(7);
                const auto dot = frame.rfind('.');
                const auto ext = dot == std::string::npos ? "" : frame.substr(dot);
                // Frames lie directly in frames/. A name without a dot has an empty extension and
                // is refused before its stem is looked at.
                if (frame.find('/') != std::string::npos || (ext != ".png" && ext != ".json") ||
                    !isName(frame.substr(0, dot)))
                    throw BuildError(folder / f, "a frame is frames/<name>.png or frames/<name>.json");
                frames.push_back(frame);
            } else if (f == "picture.png" || f == "picture.json" || f == "jpg.png" || f == "jpg.json" ||
                       f == "gtx.png" || f == "gtx.json") {
                singles.push_back(f);
            } else {
                throw BuildError(folder / f, "is no texture source (picture, jpg or gtx .png or .json, or frames/)");
            }
        }
        // All frames together count as one source. A folder with picture.png and picture.json
        // gives 2, and so does one with picture.png and any frames; both are refused.
        if (singles.size() + (frames.empty() ? 0 : 1) != 1)
            throw BuildError(folder, "holds more than one texture source; give one of picture, gtx or frames/");

        const std::string png = "media/" + name + ".png";
        if (!frames.empty()) {
            std::vector<Pictures::AtlasEntry> entries;
            for (const auto& frame : frames) {
                const auto file = folder / "frames" / frame;
                const std::string stem = frame.substr(0, frame.rfind('.'));
                if (frame.ends_with(".png")) {
                    // A frame given as a PNG has no description, so it carries no pivot.
                    entries.push_back({stem, Pictures::readPng(file)});
                    continue;
                }
                const Json description = readDescription(file);
                const int count = countOf(description, file);
                const auto pivot = pivotOf(description, file);
                // These keys are read here and not by the drawing code, which would otherwise
                // refuse them as unknown.
                const std::vector<std::string> extra = {"count", "pivotX", "pivotY"};
                if (count == 0) {
                    entries.push_back({stem, art::drawDescription(stem, description, "colour", file, extra), pivot});
                    continue;
                }
                // A single frame has no neighbour to differ from, so it counts as moving from the
                // start and passes the check below.
                bool moves = count == 1;
                for (int i = 1; i <= count; ++i) {
                    // With a count of 12, "flag" gives flag_01 to flag_09 and then flag_10 to
                    // flag_12. Names count from 1, while the frame index passed to the drawing
                    // code counts from 0.
                    const std::string n = stem + "_" + (i < 10 ? "0" : "") + std::to_string(i);
                    entries.push_back(
                        {n, art::drawDescription(n, description, "colour", file, extra, i - 1, count), pivot});
                    // Compares each frame with the one just before it; one difference anywhere is
                    // enough. The test for i > 1 keeps the first frame from being compared with an
                    // entry of another picture, or with none at all.
                    moves = moves || (i > 1 && entries.back().picture.rgba != entries[entries.size() - 2].picture.rgba);
                }
                // An animation whose frames are all alike shows nothing moving.
                if (!moves)
                    throw BuildError(file,
                                     "the " + std::to_string(count) + " frames of \"" + stem +
                                         "\" are all alike: give it a kind of picture that moves, or no \"count\"");
            }
            // The entries are handed over and must not be used afterwards. One page is the limit
            // because a texture has one PNG and one XML file to hold its atlas.
            const auto pages = Pictures::packAtlas(std::move(entries), folder / "frames", MAX_SIDE, 1);
            if (pages.size() != 1)
                throw BuildError(folder / "frames", "the frames need more than one atlas page of " +
                                                        std::to_string(MAX_SIDE) +
                                                        std::string(" x ").append(std::to_string(MAX_SIDE)));
            context.write("asset/" + png, Pictures::encodePng(pages[0].picture), folder / "frames");
            const auto xml = Pictures::atlasXml(pages[0], baseName + ".png");
            const std::string xmlName = "media/" + name + ".xml";
            context.write("asset/" + xmlName, Bytes(xml.begin(), xml.end()), folder / "frames");
            // Resources are marked by their path below "asset/", while files are written with that
            // prefix.
            context.markUpdatable(png);
            context.markUpdatable(xmlName);
            continue;
        }
        const auto& single = singles.front();
        const auto file = folder / single;
        const auto picture = readPicture(file, baseName);
        // Runs before any branch, so even a PNG that is copied unchanged has been decoded and
        // measured.
        checkSize(picture, file);
        if (single.rfind("picture.", 0) == 0) {
            // A given PNG is kept byte for byte; it was checked to decode.
            const Bytes bytes = single == "picture.png" ? Files::read(file) : Pictures::encodePng(picture);
            context.write("asset/" + png, bytes, file);
            context.markUpdatable(png);
            continue;
        }
        if (single.rfind("jpg.", 0) == 0) {
            const std::string jpg = "media/" + name + ".jpg";
            context.write("asset/" + jpg, Pictures::encodeJpeg(picture, file), file);
            context.markUpdatable(jpg);
            continue;
        }
        // From here the source can only be gtx, as the other accepted names have been dealt with
        // above.
        const auto gtx = PackCache::encoded("gtx", picture, [&] { return encodeGtx(picture, file); });
        // The same bytes go to all three platform folders, so "ui/button" lands in
        // media/gtxAndroid/ui/button.gtx and its two siblings.
        for (const char* platform : {"gtxAndroid", "gtxiOs", "gtxWindows"}) {
            const std::string resource = std::string("media/") + platform + "/" + name + ".gtx";
            context.write("asset/" + resource, gtx, file);
            context.markUpdatable(resource);
        }
    }
}

}  // namespace zentrove::artpack
