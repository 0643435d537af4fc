// content/ProjectSettings.json: the scene build list, sorting layers, tags,
// layers, the application identifier and the reference resolution.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct SceneEntry {
    std::string name;
    std::string path;  // resource path of the scene file, "Scenes/<name>" by default
};

struct ProjectSettings {
    std::string applicationIdentifier = "com.example.game";
    std::string productName = "Game";
    Vec2 referenceResolution{640, 1136};
    std::vector<SceneEntry> scenes;
    std::vector<std::string> sortingLayers{"Default"};
    std::vector<std::string> tags{"Untagged", "MainCamera"};
    std::vector<std::string> layers{"Default", "UI"};

    int sceneIndex(std::string_view name) const;  // -1 when not in the build list
    int sortingLayerIndex(std::string_view name) const;  // 0 (Default) when unknown
    int layerIndex(std::string_view name) const;          // -1 when unknown
    bool hasTag(std::string_view tag) const;

    // Reads the file; on any fault logs it (naming the file and member) and
    // returns what could be read over the defaults.
    static ProjectSettings load(const std::filesystem::path& file);
};

}  // namespace eng
