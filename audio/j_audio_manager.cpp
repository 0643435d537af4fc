#include "audio/j_audio_manager.h"

#include <memory>

#include "audio/vt_audio_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/director/vt_director.h"

namespace Tesk {

using Vantor::VTAudioManager;
using Vantor::VTDirector;

namespace {
constexpr const char* kRoutineName = "JAudioManager.CutBgMusic";
}

JAudioManager::JAudioManager(JGloamGame* game) : JManagerBase(game) {
    InitFunc();
}

JAudioManager::~JAudioManager() {
    // What this manager started ends with it.
    if (VTDirector* director = VTDirector::SP(); director && *m_pending > 0)
        director->StopRoutine(kRoutineName);
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    VTDirector::SceneIsReadyMethod -=
        Vantor::VTDelegate<void()>::Bind<&JAudioManager::SceneIsReady>(this);
}

void JAudioManager::InitFunc() {
    if (m_inited) return;
    m_inited = true;
    Vantor::VTEventManager::SP().AddEvent(
        E_CutBgMusic,
        [this](const std::string& tag, const Vantor::VTEventArgs& args) {
            CutBgMusicFunc(tag, args);
        },
        this);
    VTDirector::SceneIsReadyMethod +=
        Vantor::VTDelegate<void()>::Bind<&JAudioManager::SceneIsReady>(this);
}

void JAudioManager::SceneIsReady() {
    isWin = false;
}

void JAudioManager::CutBgMusicFunc(const std::string&, const Vantor::VTEventArgs& args) {
    mStrName = args.GetString(0);
    mIsLoop = args.GetBool(1);
    mNextMusic = args.GetString(2);
    VTAudioManager& audio = VTAudioManager::SP();
    audio.PlayMusic(mStrName, mIsLoop);
    // A track that could not be set has no length to wait for: go on at once.
    const bool set = audio.Music() && audio.Music()->File() == mStrName;
    const double length = set ? audio.GetMusicLength() : 0.0;
    if (length <= 0) {
        audio.PlayMusic(mNextMusic, true);  // nothing to wait for
        return;
    }
    VTDirector* director = VTDirector::SP();
    if (!director || !director->Root()) {
        eng::log::error("JAudioManager: \"", E_CutBgMusic,
                        "\" needs the director's object to wait on; '", mNextMusic,
                        "' follows at once");
        audio.PlayMusic(mNextMusic, true);
        return;
    }
    ++*m_pending;
    if (director->StartRoutine(returnAfter(length, mNextMusic, m_pending), kRoutineName) == 0) {
        --*m_pending;  // refused (reported by the engine): go on at once
        audio.PlayMusic(mNextMusic, true);
    }
}

// Waits on the audio clock (unscaled game time), which is the clock the
// track plays on: a paused or slowed game does not hold the music back.
eng::Routine JAudioManager::returnAfter(double seconds, std::string next,
                                        std::shared_ptr<int> pending) {
    // Only started with a length to wait for, so it always suspends here
    // first (a routine that ends in its first step is freed under its starter
    // outside a frame).
    eng::World* world = eng::World::current();
    const double until = world ? eng::AudioSystem::of(*world).clock() + seconds : 0;
    co_await eng::waitUntil([until] {
        eng::World* w = eng::World::current();
        return !w || eng::AudioSystem::of(*w).clock() >= until - 1e-6;
    });
    --*pending;
    VTAudioManager::SP().PlayMusic(next, true);
}

}  // namespace Tesk
