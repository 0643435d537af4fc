/*
 * Holds the record of the level being played and turns it into scene loads, and keeps the atlases
 * that sprites are looked up in. LevelManager::LoadScene only selects a record; the command's
 * CreateLevel or ResetLevel then loads that record's SceneUrl, so selecting has to come first.
 * Both managers are single instances made on first use.
 */
#include "game/flow/level_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/scene_names.h"

namespace Tesk {

void LoadSceneByName(const std::string& sceneName) {
    if (auto* d = Vantor::VTDirector::SP()) {
        d->LoadScene(sceneName);
    } else if (auto* w = eng::World::current()) {
        w->loadScene(sceneName);
    }
}

void LevelBaseCommand::CreateLevel() {
    LoadSceneByName(LevelManager::SP().CurLevelVo().SceneUrl);
}

void LevelBaseCommand::ResetLevel() {
    LoadSceneByName(LevelManager::SP().CurLevelVo().SceneUrl);
}

// ResetLevel is not overridden, so a reset loads the current level's SceneUrl and not m_SceneName.
void LevelTransitionSceneCommand::CreateLevel() {
    LoadSceneByName(m_SceneName);
}

LevelManager& LevelManager::SP() {
    static LevelManager manager;
    return manager;
}

void LevelManager::Init(std::unique_ptr<LevelBaseCommand> command) {
    // Null stands for the plain command, so m_Command is set after any Init; ResetLevel relies on
    // this.
    m_Command = command ? std::move(command) : std::make_unique<LevelBaseCommand>();
}

void LevelManager::LoadScene(int id) {
    JGloamGame* game = JGloamGame::Instance();
    const LevelVo* level = game && game->mJConfigsManager()
                               ? game->mJConfigsManager()->GetLevelVoCfgMgr().GetConfig(id)
                               : nullptr;
    if (!level) {
        eng::log::warn("LevelManager: level ", id, " is not in the current chapter's table");
        return;
    }
    // The record is copied, so the current level does not depend on the table's pointer staying
    // valid.
    m_CurLevelVo = *level;
}

void LevelManager::ResetLevel() {
    if (!m_Command) Init();
    m_Command->ResetLevel();
}

void LevelManager::BackLevelScene() {
    LoadSceneByName(SceneNames::StageScene);
}

KLAtlasManager& KLAtlasManager::SP() {
    static KLAtlasManager manager;
    return manager;
}

void KLAtlasManager::LoadAtlas(const std::string& path) {
    auto* w = eng::World::current();
    if (!w) return;
    auto atlas = w->resources().load<eng::render::SpriteAtlas>(path);
    if (!atlas) return;  // item icons stay blank; the loader has said why
    // Keyed by the atlas's own name, not its path; a second atlas of the same name leaves the
    // first in place.
    m_Atlas.try_emplace(atlas->name, atlas);
}

void KLAtlasManager::RemoveAtlas(const std::string& path) {
    auto* w = eng::World::current();
    if (!w) return;
    // The path is loaded again only to learn the name the map is keyed by.
    if (auto atlas = w->resources().load<eng::render::SpriteAtlas>(path))
        m_Atlas.erase(atlas->name);
}

std::shared_ptr<eng::render::Sprite> KLAtlasManager::GetSprite(const std::string& name) const {
    // Atlases are searched in order of name, so when "A" and "B" both hold the sprite, the one
    // from "A" is returned.
    for (auto& [n, atlas] : m_Atlas)
        if (auto s = atlas->get(name)) return s;
    return nullptr;
}

std::shared_ptr<eng::render::Sprite> KLAtlasManager::GetSprite(const std::string& name,
                                                               const std::string& atlasName) const {
    auto it = m_Atlas.find(atlasName);
    return it == m_Atlas.end() ? nullptr : it->second->get(name);
}

}  // namespace Tesk
