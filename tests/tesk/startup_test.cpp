// The game's own start-up, as the executable runs it, fills every seam the
// shipped game needs: a slot left empty is a layer that silently does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/launch.h"
#include "game/flow/platform_facades.h"
#include "tesk/register_types.h"
#include "testkit/testkit.h"

namespace {

using Tesk::JGameHooks;
using Tesk::Launch;

// One row of the checklist: the text shown when the slot is empty, and whether it was filled at
// the moment slots() ran.
struct Slot {
    const char* name;
    bool filled;
};

// Reads the hooks as they are at the time of the call, so it has to run after Boot. Converting a
// hook to bool only asks whether something is assigned; none is called. The list is kept by hand:
// a new hook is not checked until it gets a row.
std::vector<Slot> slots() {
    const JGameHooks& h = JGameHooks::Get();
    const Vantor::VTDirectorHooks& d = Vantor::VTDirector::Hooks();
    // exiteGame is left empty on a desktop: there the back key asks the player.
    const Tesk::JPlatformHooks& ph = Tesk::JPlatformHooks::Get();
    return {
        {"JGameHooks.createPropsFeatureManager", bool(h.createPropsFeatureManager)},
        {"JGameHooks.createAudioManager", bool(h.createAudioManager)},
        {"JGameHooks.setVolumes", bool(h.setVolumes)},
        {"JGameHooks.removeAllFeatures", bool(h.removeAllFeatures)},
        {"JGameHooks.sceneCameraChanged", bool(h.sceneCameraChanged)},
        {"JGameHooks.createPushAnswerManager", bool(h.createPushAnswerManager)},
        {"JGameHooks.createCoinManager", bool(h.createCoinManager)},
        {"JGameHooks.updateAnswerData", bool(h.updateAnswerData)},
        {"Launch.initDragManager", bool(Launch::initDragManager)},
        {"Launch.initDialogManager", bool(Launch::initDialogManager)},
        {"Launch.initChannel", bool(Launch::initChannel)},
        {"JPlatformHooks.initBridge", bool(ph.initBridge)},
        {"JPlatformHooks.agreeUserAgreement", bool(ph.agreeUserAgreement)},
        {"JPlatformHooks.callCustomMethod", bool(ph.callCustomMethod)},
        {"JPlatformHooks.channelName", bool(ph.channelName)},
        {"JPlatformHooks.showDialogClose", bool(ph.showDialogClose)},
        {"VTDirectorHooks.addInputModule", bool(d.addInputModule)},
        {"VTDirectorHooks.createAudioManager", bool(d.createAudioManager)},
        {"VTDirectorHooks.updateAudioManager", bool(d.updateAudioManager)},
        {"VTDirectorHooks.createUICanvas", bool(d.createUICanvas)},
        {"VTDirectorHooks.addRaycaster", bool(d.addRaycaster)},
        {"VTDirectorHooks.configureCamera", bool(d.configureCamera)},
        {"VTDirectorHooks.setCanvasCamera", bool(d.setCanvasCamera)},
    };
}

// Filled by layers still being built (walkthrough and coins); each leaves its
// own slot here when it lands.
bool pending(const std::string& name) {
    // Names are compared as text and must match the rows above exactly. A slot named here is
    // excused whether filled or not, so a name kept after its layer lands would hide a later loss.
    for (const char* p : {"JGameHooks.createPushAnswerManager", "JGameHooks.createCoinManager",
                          "JGameHooks.updateAnswerData"})
        if (name == p) return true;
    return false;
}

TEST(GameStartUp, FillsEverySlotTheShippedGameNeeds) {
    testkit::TempDir data;
    // Set before the application exists, so that whatever the start-up stores goes to the
    // temporary folder.
    eng::platform::setPersistentDataPath(data.path());
    tesk::registerAllTypes();
    eng::AppOptions options;
    options.headless = true;
    // The frame limit makes run() come back by itself; no one is there to quit the game.
    options.frames = 3;
    std::vector<std::string> empty;
    bool rootBuilt = false, backKeyTaken = false;
    {
        eng::Application app(options);
        const int rc = app.run([&](eng::World& world) {
            // Inside the lambda a fatal assertion leaves only the lambda. The flags then stay
            // false, and the checks at the end fail as well.
            ASSERT_TRUE(Vantor::VTDirector::Boot(world));
            for (const Slot& s : slots())
                if (!s.filled && !pending(s.name)) empty.push_back(s.name);
            // The instance is tested first, so a root that was not built gives false instead of a
            // call through null.
            rootBuilt = Tesk::JGloamGame::Instance() != nullptr &&
                        Tesk::JGloamGame::Instance()->mJPropsFeatureManager() != nullptr &&
                        Tesk::JGloamGame::Instance()->mJAudioManager() != nullptr;
            backKeyTaken = !Vantor::VTDirector::EscapeButtonMethod.empty();
        });
        EXPECT_EQ(rc, 0);
        // The director shuts down while the application is still alive; the application goes at
        // the closing brace.
        Vantor::VTDirector::Shutdown();
    }
    // The path is a setting of the process and its folder is removed when this test ends, so later
    // tests must not inherit it.
    eng::platform::setPersistentDataPath({});
    EXPECT_TRUE(empty.empty()) << "left empty by the start-up: " << ::testing::PrintToString(empty);
    EXPECT_TRUE(rootBuilt) << "the root lacks a manager its layer gives";
    EXPECT_TRUE(backKeyTaken) << "nothing answers the back key";
}

}  // namespace
