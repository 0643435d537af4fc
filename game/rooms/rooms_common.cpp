/*
 * Thin shortcuts over the game's singletons, looked up afresh on each call with nothing cached
 * here. The row lookups go from the game root to its config manager to the table, and give null
 * when the root or manager is absent, so callers must check the pointer.
 */
#include "game/rooms/rooms_common.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/level_manager.h"
#include "ui/input/vt_input_module.h"

namespace Tesk {

std::shared_ptr<eng::render::Sprite> ItemIcons::GetSprite(const std::string& name) {
    // An empty name means no icon and is answered without asking the atlas manager.
    return name.empty() ? nullptr : KLAtlasManager::SP().GetSprite(name);
}

namespace rooms {

void fire(const std::string& tag, Vantor::VTEventArgs args) {
    Vantor::VTEventManager::SP().ExecuteEvent(tag, args);
}

const BagItemVo* itemRow(int id) {
    JGloamGame* g = JGloamGame::Instance();
    if (!g || !g->mJConfigsManager()) return nullptr;
    return g->mJConfigsManager()->GetBagItemVoCfgMgr().GetConfig(id);
}

const BagItemCombineVo* recipeRow(int id) {
    JGloamGame* g = JGloamGame::Instance();
    if (!g || !g->mJConfigsManager()) return nullptr;
    return g->mJConfigsManager()->GetBagItemCombineVoCfgMgr().GetConfig(id);
}

eng::World* world() {
    return eng::World::current();
}

void setSceneRaycast(bool on) {
    eng::render::Camera* cam = eng::render::Camera::main();
    // Without a main camera or a ray caster on it, the request is dropped and not remembered.
    if (!cam) return;
    if (auto* rc = cam->object().get<Vantor::VT2DRaycaster>()) rc->setEnabled(on);
}

}  // namespace rooms
}  // namespace Tesk
