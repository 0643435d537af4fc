// Small pieces the bag, the drags and the close-ups share: the drag layer,
// the item icons, firing bus events and reaching the current chapter's rows.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "framework/events/vt_box.h"
#include "game/flow/game_records.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace Tesk {

struct RoomHelpUtils {
    static constexpr int StageVisbleBox_Switch_Mask = 1;
    static constexpr int StageVisbleBox_Camera_Mask = 2;
    // Where dragged bag items are placed: the bag panel's own rectangle.
    static inline eng::Ref<eng::Object> ItemDragLayer;
};

// The item icons: sprites of the atlases the start-up registered with
// KLAtlasManager ("SpriteAtlas/ItemAtlas"); blank without them.
struct ItemIcons {
    static std::shared_ptr<eng::render::Sprite> GetSprite(const std::string& name);
};

namespace rooms {
void fire(const std::string& tag, Vantor::VTEventArgs args = {});
// The current chapter's item and recipe rows (none without the root).
const BagItemVo* itemRow(int id);
const BagItemCombineVo* recipeRow(int id);
eng::World* world();
// The main camera's scene ray caster switched on or off.
void setSceneRaycast(bool on);
}  // namespace rooms

}  // namespace Tesk
