// The game's audio manager: the music cut. On "E_CutBgMusic" [name, loop,
// next] it plays `name` and, once that track's length has played, goes on
// with `next` looping (a jingle, then back to the level's music). The wait
// runs on the director's persistent object, where the game root lives, so
// a scene change does not cut it short.
#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_manager_base.h"

namespace Tesk {

class JAudioManager : public JManagerBase {
public:
    static constexpr const char* E_CutBgMusic = "E_CutBgMusic";

    explicit JAudioManager(JGloamGame* game);
    ~JAudioManager() override;

    void InitFunc() override;

    std::string mStrName;
    bool mIsLoop = false;
    std::string mNextMusic;
    bool isWin = false;

    // Pending returns to the next track (for tests).
    int PendingReturns() const { return *m_pending; }

private:
    void CutBgMusicFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void SceneIsReady();
    // Static: the routine lives on the director's object, not on this manager.
    static eng::Routine returnAfter(double seconds, std::string next, std::shared_ptr<int> pending);

    bool m_inited = false;
    std::shared_ptr<int> m_pending = std::make_shared<int>(0);
};

}  // namespace Tesk
