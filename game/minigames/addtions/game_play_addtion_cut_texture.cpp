/*
 * Presents a puzzle value in small ways: as a sprite on the add-on's own renderer, or as the
 * visibility of its own object, with a third add-on that only empties labels on reset. The first
 * two pass ChangeFunc's argument through UpdateSelf, which calls back once the value is applied.
 */
#include "game/minigames/addtions/game_play_addtion_cut_texture.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/addtions/addtion_helpers.h"

namespace Tesk {

namespace {
// "切换图片index错误：" (wrong index for the picture to show).
constexpr const char* kBadIndex = "\u5207\u6362\u56fe\u7247index\u9519\u8bef\uff1a";
}  // namespace

void GamePlayAddtion_CutTexture::awake() {
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) mStart = sr->sprite;
}

void GamePlayAddtion_CutTexture::ChangeFunc(const GamePlayArgs& args) {
    // The fallback of -1 lies outside the list, so it leaves the picture alone.
    UpdateSelf(static_cast<float>(minigame::ArgInt(args, 2, -1)));
}

void GamePlayAddtion_CutTexture::UpdateSelf(float value) {
    const int v = static_cast<int>(value);
    if (v < 0 || v >= static_cast<int>(sps.size())) {
        eng::log::warn(kBadIndex, v, " (", object().path(), ", ", sps.size(), " sprites)");
        return;
    }
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) sr->sprite = sps[static_cast<size_t>(v)];
    CallBack();
}

void GamePlayAddtion_CutTexture::ResetFunc() {
    if (auto* sr = object().get<eng::render::SpriteRenderer>()) sr->sprite = mStart;
}

void GamePlayAddtion_MultiText::ResetFunc() {
    // SetLabel returns false for a null object or one with no text holder, so empty entries need
    // no check here.
    for (auto& t : texts) minigame::SetLabel(t.get(), {});
}

void GamePlayAddtion_ShowHide::ChangeFunc(const GamePlayArgs& args) {
    UpdateSelf(static_cast<float>(minigame::ArgInt(args, 2, 0)));
}

void GamePlayAddtion_ShowHide::UpdateSelf(float v) {
    object().setActive(static_cast<int>(v) == 1);
    // Also reached when the line above has just made this object inactive.
    CallBack();
}

}  // namespace Tesk
