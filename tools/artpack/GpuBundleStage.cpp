#include "GpuBundleStage.h"

#include <map>
#include <set>

#include "BuildError.h"
#include "Context.h"
#include "Files.h"
#include "Pictures.h"
#include "SoundRecipe.h"
#include "art/Art.h"
#include "platform/display/gpu/bundle/GpuBundleLayout.h"

namespace zentrove::artpack {

namespace fs = std::filesystem;
using json = zentrove::Json;
using platform::gpu::GpuBundleLayout;
using platform::gpu::GpuSymbolKind;

namespace {

bool plainName(const std::string& n) {
    if (n.empty() || n.size() > GpuBundleLayout::MAX_NAME) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return n.front() != '.';
}

// Areas that share a bundle each keep their part in a file of their own,
// <area>.symbols.json, holding what bundle.json may hold; the parts join
// bundle.json in file-name order, and a name given twice stops the pack.
void mergeFragments(const fs::path& folder, json& src, std::set<std::string>& files) {
    static const std::string SUFFIX = ".symbols.json";
    for (const auto& name : Files::list(folder)) {
        if (name.find('/') != std::string::npos || name.size() <= SUFFIX.size() ||
            name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0)
            continue;
        const fs::path fragmentFile = folder / name;
        const json fragment = Files::readJson(fragmentFile);
        if (!fragment.is_object()) throw BuildError(fragmentFile, "is not a JSON object");
        for (const auto& [key, part] : fragment.items()) {
            if (key != "pictures" && key != "symbols" && key != "fonts" && key != "sounds")
                throw BuildError(fragmentFile, "unknown entry \"" + key + "\"");
            if (!part.is_object()) throw BuildError(fragmentFile, "\"" + key + "\" is not an object");
            json& into = src[key];
            if (into.is_null()) into = json::object();
            if (!into.is_object()) throw BuildError(folder / "bundle.json", "\"" + key + "\" is not an object");
            for (const auto& [entry, value] : part.items()) {
                if (into.contains(entry))
                    throw BuildError(fragmentFile, key + " \"" + entry + "\" is named twice in the bundle");
                into[entry] = value;
            }
        }
        files.insert(name);
    }
}

void packBundle(Context& context, const std::string& bundle, const fs::path& folder) {
    const fs::path file = folder / "bundle.json";
    if (!fs::exists(file)) throw BuildError(file, "is missing (every GPU bundle folder has one)");
    json src = Files::readJson(file);
    if (!src.is_object()) throw BuildError(file, "is not a JSON object");
    for (const auto& [key, v] : src.items())
        if (key != "pictures" && key != "symbols" && key != "fonts" && key != "sounds")
            throw BuildError(file, "unknown entry \"" + key + "\"");
    std::set<std::string> fragmentFiles;
    mergeFragments(folder, src, fragmentFiles);

    // Pictures: a PNG of the folder, or one drawn from its description.
    std::vector<Pictures::AtlasEntry> entries;
    const json pictures = src.value("pictures", json::object());
    if (!pictures.is_object()) throw BuildError(file, "\"pictures\" is not an object");
    std::set<std::string> extraFiles;
    for (const auto& [name, p] : pictures.items()) {
        if (!plainName(name)) throw BuildError(file, "picture name \"" + name + "\" is not a plain name");
        if (!p.is_object()) throw BuildError(file, "picture \"" + name + "\" is not an object");
        if (p.contains("png")) {
            if (!p["png"].is_string() || !plainName(p["png"].get<std::string>()))
                throw BuildError(file, "picture \"" + name + "\": \"png\" is not a file name of the folder");
            const fs::path png = folder / p["png"].get<std::string>();
            if (!fs::exists(png)) throw BuildError(png, "is missing (named by picture \"" + name + "\")");
            entries.push_back({name, Pictures::readPng(png)});
            extraFiles.insert(p["png"].get<std::string>());
        } else {
            entries.push_back({name, art::drawDescription(name, p, "color", file)});
        }
    }
    std::set<std::string> pictureNames;
    for (const auto& e : entries) pictureNames.insert(e.name);
    auto pages = entries.empty() ? std::vector<Pictures::AtlasPage>{} : Pictures::packAtlas(entries, file, 2048, 1);

    json layout = {{"format", GpuBundleLayout::FORMAT},
                   {"version", GpuBundleLayout::VERSION},
                   {"atlases", json::array()},
                   {"fonts", src.value("fonts", json::object())},
                   {"symbols", src.value("symbols", json::object())},
                   {"sounds", src.value("sounds", json::object())}};
    // The same bundle for every folder a device reads: an Android device reads its own.
    auto put = [&](const std::string& name, const Bytes& bytes, const fs::path& from) {
        for (const char* target : GpuBundleStage::TARGETS)
            context.write(std::string(target) + "/" + bundle + "/" + name, bytes, from);
    };
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string page = i == 0 ? bundle : bundle + "_" + std::to_string(i + 1);
        if (pictureNames.count(page))
            throw BuildError(file, "picture \"" + page + "\" takes the name of an atlas page");
        layout["atlases"].push_back({{"name", page}, {"image", page + ".png"}, {"xml", page + ".xml"}});
        put(page + ".png", Pictures::encodePng(pages[i].picture), file);
        const std::string xml = Pictures::atlasXml(pages[i], page + ".png");
        put(page + ".xml", Bytes(xml.begin(), xml.end()), file);
    }

    // The client's own reader checks the layout; then what it names must be here.
    std::string error;
    auto checked = GpuBundleLayout::parse(layout, &error);
    if (!checked) throw BuildError(file, error);
    auto needPicture = [&](const std::string& t, const std::string& who) {
        if (!pictureNames.count(t) && !(t == bundle && !pages.empty()))
            throw BuildError(file, who + " names the picture \"" + t + "\", which the bundle lacks");
    };
    for (const auto& [name, s] : checked->symbols) {
        if (s.kind == GpuSymbolKind::Image || s.kind == GpuSymbolKind::Shape || s.kind == GpuSymbolKind::Scale9 ||
            s.kind == GpuSymbolKind::Particle)
            needPicture(s.texture, "symbol \"" + name + "\"");
        if (s.kind == GpuSymbolKind::Particle) {
            if (!plainName(s.pex)) throw BuildError(file, "symbol \"" + name + "\": \"pex\" is not a file name");
            const fs::path pex = folder / s.pex;
            if (!fs::exists(pex)) throw BuildError(pex, "is missing (named by symbol \"" + name + "\")");
            const Bytes bytes = Files::read(pex);
            const std::string text(bytes.begin(), bytes.end());
            if (text.find("<particleEmitterConfig") == std::string::npos)
                throw BuildError(pex, "is no particle settings document (<particleEmitterConfig>)");
            if (extraFiles.insert(s.pex).second) put(s.pex, bytes, pex);
        }
    }
    // Sounds: files of the folder, copied as they are; a sound recipe (.json)
    // is rendered into the MP3 of its base name, which the layout then names.
    for (const auto& [name, f] : checked->sounds) {
        if (!plainName(f)) throw BuildError(file, "sound \"" + name + "\" is not a file name of the folder");
        const fs::path snd = folder / f;
        if (!fs::exists(snd)) throw BuildError(snd, "is missing (named by sound \"" + name + "\")");
        if (snd.extension() == ".json") {
            const std::string mp3 = snd.stem().string() + ".mp3";
            if (fs::exists(folder / mp3)) throw BuildError(snd, "would make " + mp3 + ", which the folder holds");
            layout["sounds"][name] = mp3;
            if (extraFiles.insert(f).second) put(mp3, SoundRecipe::mp3(snd, false), snd);
            continue;
        }
        if (extraFiles.insert(f).second) put(f, Files::read(snd), snd);
    }
    for (const auto& [name, f] : checked->fonts) {
        if (!f.page.empty()) needPicture(f.page, "font \"" + name + "\"");
        for (const auto& g : f.glyphs) needPicture(g.texture, "font \"" + name + "\"");
    }
    // Every file of the folder is used.
    for (const auto& f : Files::list(folder)) {
        if (f != "bundle.json" && !extraFiles.count(f) && !fragmentFiles.count(f))
            throw BuildError(folder / f, "is not named by bundle.json");
    }
    const Bytes encoded = GpuBundleLayout::encode(layout);
    put(GpuBundleLayout::FILE_NAME, encoded, file);
}

}  // namespace

void GpuBundleStage::run(Context& context) {
    const fs::path root = context.content() / SOURCE;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        std::string n = e.path().filename().string();
        if (n.starts_with(".")) continue;
        if (!e.is_directory()) throw BuildError(e.path(), "is not a bundle folder");
        if (!plainName(n)) throw BuildError(e.path(), "is not a plain bundle name");
        names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) packBundle(context, n, root / n);
}

}  // namespace zentrove::artpack
