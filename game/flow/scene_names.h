// The scenes the game's code loads by name; every other level scene is named
// by the level table's SceneUrl. tools/content-check checks that each is in
// the build list of ProjectSettings.json (content/check-pending.txt lists the
// ones of chapters not built yet).
#pragma once

#include <array>

namespace Tesk::SceneNames {

inline constexpr const char* Welcome = "Welcome";
inline constexpr const char* StageScene = "StageScene";
// Chapter 3's intro, played on the chapter's first entry.
inline constexpr const char* Part3Intro = "Level2_0";

inline constexpr std::array<const char*, 3> All{Welcome, StageScene, Part3Intro};

}  // namespace Tesk::SceneNames
