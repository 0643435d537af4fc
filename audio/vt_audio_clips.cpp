/*
 * Turns a clip name into a loaded clip, using the resources of the current world. Load and
 * LoadById build a list of candidate paths and pass it to loadFirst, which loads the first one
 * that exists or logs the miss. The audio folder and the reported misses are remembered per
 * content root until Reset.
 */
#include "audio/vt_audio_clips.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/json_asset.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace Vantor {

namespace {

// Keyed by content root, so worlds on different content do not share them.
std::map<std::string, std::string> gRootPaths;
// Pairs of content root and first path tried, so the same miss under another root is logged again.
std::set<std::pair<std::string, std::string>> gReported;

eng::Resources* currentResources() {
    eng::World* w = eng::World::current();
    return w ? &w->resources() : nullptr;
}

std::string readRootPath(eng::Resources& res) {
    if (!res.exists("KLConfig", eng::JsonAsset::extensions()))
        return VTAudioClips::DefaultAudioRootPath;
    auto asset = res.load<eng::JsonAsset>("KLConfig");
    // Falls back without a message here; only a setting of the wrong type is logged.
    if (!asset || !asset->json.is_object()) return VTAudioClips::DefaultAudioRootPath;
    auto it = asset->json.find("m_AudioRootPath");
    if (it == asset->json.end()) return VTAudioClips::DefaultAudioRootPath;
    if (!it->is_string()) {
        eng::log::error(asset->file, ": m_AudioRootPath should be a text; the audio folder is \"",
                        VTAudioClips::DefaultAudioRootPath, "\"");
        return VTAudioClips::DefaultAudioRootPath;
    }
    return it->get<std::string>();
}

}  // namespace

std::string VTAudioClips::AudioRootPath() {
    eng::Resources* res = currentResources();
    if (!res) return DefaultAudioRootPath;
    const std::string key = res->root().generic_string();
    auto it = gRootPaths.find(key);
    // The default is cached too, so a setting that changes after the first call is not seen until
    // Reset.
    if (it == gRootPaths.end()) it = gRootPaths.emplace(key, readRootPath(*res)).first;
    return it->second;
}

std::string VTAudioClips::UnderAudioRoot(std::string_view id) {
    std::string root = AudioRootPath();
    // "Sounds" and "Sounds/" both give "Sounds/Pdj004". An empty folder gets no slash, which
    // leaves the id as the whole path.
    if (!root.empty() && root.back() != '/') root += '/';
    return root + std::string(id);
}

std::string VTAudioClips::NameOf(std::string_view file) {
    const size_t slash = file.rfind('/');
    return std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
}

namespace {

std::shared_ptr<eng::AudioClip> loadFirst(eng::Resources& res,
                                          const std::vector<std::string>& paths,
                                          std::string_view who) {
    // The first path that exists decides: if loading it gives null, later ones are not tried and
    // no miss is logged here.
    for (const std::string& p : paths)
        if (!p.empty() && eng::Resources::isSafeName(p) &&
            res.exists(p, eng::AudioClip::extensions()))
            return res.load<eng::AudioClip>(p);
    const std::string asked = paths.empty() ? std::string() : paths.front();
    // The insert succeeds only the first time, which limits the message to one. Who asked is not
    // part of the key, so a second caller missing the same path logs nothing.
    if (gReported.emplace(res.root().generic_string(), asked).second) {
        std::string where;
        for (const std::string& p : paths) where += (where.empty() ? "'" : ", '") + p + "'";
        eng::log::error(who, ": no sound clip at ", where, " (.ogg or .wav under ",
                        res.root().generic_string(), "); nothing plays");
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<eng::AudioClip> VTAudioClips::Load(std::string_view path, std::string_view who) {
    eng::Resources* res = currentResources();
    if (!res || path.empty()) return nullptr;
    // A path written for another folder ("Audio/Pbj058") is also looked for
    // by its name in the game's audio folder.
    std::vector<std::string> paths{std::string(path)};
    // With the folder "Sounds/", "Audio/Pbj058" is tried as "Audio/Pbj058", "Sounds/Audio/Pbj058"
    // and "Sounds/Pbj058". For a plain "Pkm002" the last two are equal, and the duplicate is left
    // out.
    for (const std::string& p : {UnderAudioRoot(path), UnderAudioRoot(NameOf(path))})
        if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    return loadFirst(*res, paths, who);
}

std::shared_ptr<eng::AudioClip> VTAudioClips::LoadById(std::string_view id, std::string_view who) {
    eng::Resources* res = currentResources();
    if (!res || id.empty()) return nullptr;
    return loadFirst(*res, {UnderAudioRoot(id)}, who);
}

void VTAudioClips::Reset() {
    gRootPaths.clear();
    gReported.clear();
}

}  // namespace Vantor
