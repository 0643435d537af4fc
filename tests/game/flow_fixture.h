// A headless world with small tables of three chapters, a save folder of its
// own and (on demand) the game root on a persistent object.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "framework/events/vt_event_manager.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/game_types.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_config.h"
#include "game/flow/platform_facades.h"
#include "testkit/testkit.h"

namespace flowtest {

// Records the tags (with their int and bool arguments) fired on the bus.
struct Recorder {
    std::vector<std::string> seen;
    // The handlers capture `this` and are registered under it, so a Recorder must stay at one
    // address for its whole life.
    explicit Recorder(std::initializer_list<const char*> tags) {
        for (const char* t : tags)
            Vantor::VTEventManager::SP().AddEvent(
                t,
                [this](const std::string& tag, const Vantor::VTEventArgs& args) {
                    std::string s = tag;
                    // Int is tried before bool, and an argument of another type adds nothing. A
                    // tag "E_X" fired with 3, a string and true is kept as "E_X 3 true".
                    for (auto& a : args)
                        if (auto* i = a.TryGet<int>())
                            s += " " + std::to_string(*i);
                        else if (auto* b = a.TryGet<bool>())
                            s += *b ? " true" : " false";
                    seen.push_back(s);
                },
                this);
    }
    // Takes out every handler registered under this object; otherwise the bus would go on calling
    // into a destroyed Recorder.
    ~Recorder() { Vantor::VTEventManager::SP().RemoveAllEvent(this); }
    // Compares whole entries, arguments included: an event recorded as "E_X 3" is counted by "E_X
    // 3" and not by "E_X".
    int count(const std::string& s) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), s));
    }
};

// A room whose door machine records its state; "Go" opens it, "Back" shuts it.
inline std::string roomScene(const std::string& extra = "") {
    // `extra` is pasted straight after the last root object, so it must start with a comma, as in
    // `, {"name": "Box"}`. The Latch sits under the Door and runs the same machine file, which
    // gives two machines on one path.
    return R"({"objects": [
  {"name": "Level", "children": [{"name": "Stage1", "children": [{"name": "Room2", "children": [
    {"name": "Door", "components": [{"type": "Fsm", "name": "Door", "machine": "Machines/Door"}],
     "children": [{"name": "Latch", "components": [{"type": "Fsm", "name": "Latch", "machine": "Machines/Door"}]}]}
  ]}]}]},
  {"name": "Lamp", "tag": "FeatureTag", "components": [{"type": "Fsm", "name": "Lamp", "machine": "Machines/Door"}]})" +
           extra + "]}";
}

// Everything a flow test shares through singletons is set in the constructor and put back in the
// destructor, so only one of these should live at a time. A derived fixture's members are built
// after this constructor, so a Recorder held there registers after the bus was reset.
struct FlowFixture {
    testkit::WorldFixture fx;
    testkit::TempDir data;
    Tesk::KLConfig config;

    // `moreScenes`: further build-list entries, each `{"name": ..., "path": ...},`.
    explicit FlowFixture(const std::string& moreScenes = "")
        : fx(R"({"applicationIdentifier": "com.vantor.tesk.test",
                 "scenes": [)" +
             moreScenes + R"({"name": "Room0", "path": "Scenes/Room0"},
                            {"name": "Room1", "path": "Scenes/Room1"},
                            {"name": "Twins", "path": "Scenes/Twins"}],
                 "tags": ["Untagged", "MainCamera", "FeatureTag"]})") {
        Vantor::VTEventManager::ResetSP();
        eng::registerEngineTypes();
        Tesk::registerGameTypes();
        Tesk::JGameHooks::Get() = {};
        // Must match the number of chapters writeTables writes, which are numbered 0 to 2.
        config.mProjCount = 3;
        config.mDefaultCoins = 2;
        Tesk::KLConfig::Set(&config);
        eng::platform::setPackageId("com.vantor.tesk.test");
        // Saves go into this fixture's own temporary folder, so no test reads what another one
        // saved.
        Vantor::VTSaveData::SP().SetFolder(data.path());
        writeTables();
        // "Go" moves on one state at a time, so sending it twice from S_Closed ends in S_Wide;
        // "Back" returns to S_Closed from either of the others. Only S_Closed, the start state,
        // carries the KLInitState action.
        fx.content.write("Machines/Door.json", R"({"start": "S_Closed", "states": {
            "S_Closed": {"actions": [{"type": "KLInitState"}], "transitions": {"Go": "S_Open"}},
            "S_Open": {"transitions": {"Back": "S_Closed", "Go": "S_Wide"}},
            "S_Wide": {"transitions": {"Back": "S_Closed"}}}})");
        fx.content.write("Scenes/Room0.json", roomScene());
        // The same objects at the same paths as in Room0, so only the scene tells a door here from
        // the door there.
        fx.content.write("Scenes/Room1.json", roomScene());
        // Two doors whose paths agree in their last three names.
        fx.content.write("Scenes/Twins.json", R"({"objects": [
          {"name": "A", "children": [{"name": "Stage1", "children": [{"name": "Room2", "children": [
            {"name": "Door", "components": [{"type": "Fsm", "name": "Door", "machine": "Machines/Door"}]}]}]}]},
          {"name": "B", "children": [{"name": "Stage1", "children": [{"name": "Room2", "children": [
            {"name": "Door", "components": [{"type": "Fsm", "name": "Door", "machine": "Machines/Door"}]}]}]}]}]})");
        // An empty scene to start in, so objects can be created before any room is loaded.
        fx.world->createScene("Boot");
    }
    // The root goes first, while the hooks, the config and the event bus it may use on its way out
    // are still in place. The save folder is unset before the members are destroyed, and with them
    // the temporary folder it pointed to. The language override is cleared here although only
    // derived fixtures or tests set it.
    ~FlowFixture() {
        if (root) fx.world->destroyNow(*root);
        Tesk::JGameHooks::Get() = {};
        Tesk::KLConfig::Set(nullptr);
        Vantor::VTSaveData::SP().SetFolder({});
        eng::platform::setSystemLanguageOverride(std::nullopt);
        Vantor::VTEventManager::ResetSP();
    }

    void writeTables() {
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            // IDs 1 and 12 share the scene Room1, so a scene name alone does not pick one row. The
            // English text carries the chapter number, "Hall 0" to "Hall 2", while the Korean one
            // is the same in each chapter.
            fx.content.write(
                "Configs/LevelCfg" + n + ".json",
                R"([{"ID": 0, "SceneUrl": "Room0"}, {"ID": 1, "SceneUrl": "Room1", "LangTxt": {"en": "Hall )" +
                    n + R"(", "ko": "Hall ko"}}, {"ID": 12, "SceneUrl": "Room1"}])");
            // ID 1003 stands twice on purpose, with different icons, so a test can tell which of
            // the two rows was taken.
            fx.content.write(
                "Configs/BagItemCfg" + n + ".json",
                R"([{"ID": 1001, "IconUrl": "key", "UseTarget": ["Door"], "Triggers": []},
                                 {"ID": 1003, "IconUrl": "coin", "NumPile": 9},
                                 {"ID": 1003, "IconUrl": "second row"}])");
            fx.content.write("Configs/BagItemCombineCfg" + n + ".json", "[]");
            // Node 5 has two answers in every chapter, the second without a Chinese text. The
            // third row's node is 10, 11 or 12 by chapter, which shows whose table is loaded.
            fx.content.write("Configs/AnswerCfg" + n + ".json",
                             R"([{"id": 1, "NodeID": 5, "LangTxt": {"zh-cn": "甲", "en": "first"}},
                                 {"id": 2, "NodeID": 5, "LangTxt": {"en": "second"}},
                                 {"id": 3, "NodeID": )" +
                                 std::to_string(10 + i) + "}]");
            fx.content.write("Configs/DialogCfg" + n + ".json", "[]");
            fx.content.write("Configs/MTAnswerCfg" + n + ".json", "[]");
            fx.content.write("Configs/ChannelDefualtCfg" + n + ".json", "[]");
        }
        fx.content.write("Configs/BallHoleCfg.json", "[]");
        // The English text has the ## mark twice and the Korean one once, so both repeated and
        // single marks occur.
        fx.content.write(
            "Configs/PopUpCfg.json",
            R"([{"ID": 1002, "PopUpType": 1, "LangTxt": {"en": "Got ## coins, ## in all", "ko": "##"}}])");
        // The path is a stem without chapter number or extension; the files written above add
        // both, as in "Configs/ChannelDefualtCfg0.json".
        fx.content.write("Configs/ChannelPlatformCfg.json",
                         R"([{"Name": "default", "ChannelCfgPath": "Configs/ChannelDefualtCfg"}])");
    }

    // The root on a persistent object, built as start-up builds it.
    Tesk::JGloamGame& makeRoot() {
        // The constructor doesn't call this, so a test that needs the game must. The object is
        // marked persistent before the component is added, and so it outlives the scene loads that
        // follow.
        root = &fx.world->createObject("VTDirectorGo");
        fx.world->markPersistent(*root);
        game = root->add<Tesk::JGloamGame>();
        return *game;
    }
    // A second start of the game: the root goes and is built again.
    Tesk::JGloamGame& restart() {
        // Needs an earlier makeRoot, since `root` is dereferenced. The old root is destroyed at
        // once, so two never exist together, and references to the old game are dead afterwards.
        // The save folder and the tables are left alone, so the new root starts from what the old
        // one saved.
        fx.world->destroyNow(*root);
        root = nullptr;
        return makeRoot();
    }
    // What the director does around a load.
    void load(const std::string& scene) {
        // The event goes out before the load, while the objects of the scene being left still
        // exist for its listeners.
        Vantor::VTEventManager::SP().ExecuteEvent("ExitCurrentScene");
        fx.world->loadScene(scene);
    }

    // Both pointers are borrowed from the world and null until makeRoot. The destructor checks
    // `root` before destroying it, so a test that destroys the root itself must null this.
    eng::Object* root = nullptr;
    Tesk::JGloamGame* game = nullptr;
};

// An ad service for the flow's own tests: counts interstitials and pays every
// rewarded video at once (or never, with `pays` false).
struct FakeAds : Tesk::IADSAdapter {
    int interstitials = 0;
    bool pays = true;
    void ShowBanner(const std::string&) override {}
    void ShowBanner(const std::string&, eng::Vec3, const eng::render::Camera*) override {}
    void HideBanner(const std::string&) override {}
    void ForceUpdatePosition(const std::string&, int, int) override {}
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override {
        ++interstitials;
        return static_cast<int>(Tesk::VTAdsCode::OK);
    }
    // The event is fired before this returns, so a listener can run while its caller is still
    // waiting for the result code. With `pays` false the event still goes out, carrying false, and
    // the code is OK in both cases.
    int ShowRewardedVideo() override {
        Vantor::VTEventManager::SP().ExecuteEvent(Tesk::KLADSManager::RewardedVideoOver_ADS,
                                                  {Vantor::VTBox(pays)});
        return static_cast<int>(Tesk::VTAdsCode::OK);
    }
    bool AdsIsPermission(const std::string&) override { return true; }
    bool AdsIsReady(const std::string&) override { return true; }
};

// Installs `ads` for one test and takes it out again.
struct AdsInstalled {
    // Shared with the manager, so a test can still read `interstitials` or change `pays` after the
    // service is installed.
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    AdsInstalled() { Tesk::KLADSManager::Init(ads); }
    ~AdsInstalled() {
        Tesk::KLADSManager::Init(nullptr);
        // AdsUtils is a singleton too, so its state is reset here to keep it from reaching the
        // next test.
        Tesk::AdsUtils::SP().Reset();
    }
};

}  // namespace flowtest
