// The level being played: which record was entered and how its scene is
// loaded, reset and left. One per process.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/flow/game_records.h"

namespace eng::render {
class SpriteAtlas;
struct Sprite;
}  // namespace eng::render

namespace Tesk {

class LevelManager;

class LevelBaseCommand {
public:
    virtual ~LevelBaseCommand() = default;
    virtual void CreateLevel();
    virtual void LoadLevel() {}
    virtual void ResetLevel();
};

// Always enters one fixed scene (a transition scene between levels).
class LevelTransitionSceneCommand : public LevelBaseCommand {
public:
    explicit LevelTransitionSceneCommand(std::string sceneName)
        : m_SceneName(std::move(sceneName)) {}
    void CreateLevel() override;
    std::string m_SceneName;
};

class LevelManager {
public:
    static LevelManager& SP();
    void Init(std::unique_ptr<LevelBaseCommand> command = nullptr);
    // The level record `id` of the current chapter becomes current; an id the
    // table does not have leaves the current one.
    void LoadScene(int id);
    void SetCurLevelVo(const LevelVo& level) { m_CurLevelVo = level; }
    void ResetLevel();
    void BackLevelScene();
    const LevelVo& CurLevelVo() const { return m_CurLevelVo; }
    LevelBaseCommand* Command() const { return m_Command.get(); }

private:
    std::unique_ptr<LevelBaseCommand> m_Command;
    LevelVo m_CurLevelVo;
};

// Loads a scene through the director when there is one.
void LoadSceneByName(const std::string& sceneName);

class KLAtlasManager {
public:
    static KLAtlasManager& SP();
    void LoadAtlas(const std::string& path);
    void RemoveAtlas(const std::string& path);
    std::shared_ptr<eng::render::Sprite> GetSprite(const std::string& name) const;
    std::shared_ptr<eng::render::Sprite> GetSprite(const std::string& name,
                                                   const std::string& atlasName) const;
    size_t Count() const { return m_Atlas.size(); }
    void Clear() { m_Atlas.clear(); }

private:
    std::map<std::string, std::shared_ptr<eng::render::SpriteAtlas>, std::less<>> m_Atlas;
};

}  // namespace Tesk
