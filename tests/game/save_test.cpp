/*
 * Runs the progress save through a game root in the fixture's data folder: a test changes the live
 * save, lets it be written, then looks at the file or restarts on the same folder and asks the new
 * manager. The calls come between frames, so a write is on disk when the call returns and the next
 * line can read it. Files are read in two ways, as JSON through the storage or as raw bytes, which
 * show encryption and unchanged copies. A fresh save holds 2 coins, and the coin sums build on
 * that.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/json.h"
#include "flow_fixture.h"
#include "framework/storage/vt_encrypt.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_pm_save_data_manager.h"

using namespace Tesk;
namespace fs = std::filesystem;

namespace {
eng::Json readSave(const char* name) {
    const std::string text = Vantor::VTSaveData::SP().ReadData(name);
    // Exceptions are off here: text that does not parse gives a discarded value, so a broken file
    // shows up as a failed is_object() and not as a throw.
    return eng::Json::parse(text, nullptr, false);
}
void writeRaw(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}
std::string readRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(ProgressSave, FirstLaunchWritesAFreshEncryptedSave) {
    flowtest::FlowFixture f;
    f.makeRoot();
    const fs::path file = f.data.path() / "UserData.Tesk";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(readRaw(file).find("datas"), std::string::npos) << "the file is not plain text";

    const eng::Json j = readSave("UserData.Tesk");
    ASSERT_TRUE(j.is_object());
    std::vector<std::string> members;
    for (auto& [k, v] : j.items()) members.push_back(k);
    // The records, then the save point they belong to.
    EXPECT_EQ(members, (std::vector<std::string>{"datas", "IsSound", "SoundVolume", "CoinsCount",
                                                 "IsGuidCoins", "gameLevelData", "saveGeneration",
                                                 "pmData"}));
    ASSERT_EQ(j["datas"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const eng::Json& d = j["datas"][i];
        EXPECT_EQ(d["partIndex"], i);
        EXPECT_EQ(d["GuideStep"], -1);
        EXPECT_EQ(d["sceneLevelIndex"], 0);
        EXPECT_EQ(d["answerData"]["index"], 1);
        EXPECT_TRUE(d["hntList"].is_null());
        EXPECT_TRUE(d["boardDic"].is_null());
        EXPECT_TRUE(d["propDic"].is_object());
    }
    EXPECT_EQ(j["SoundVolume"], 60);
    EXPECT_EQ(j["CoinsCount"], 2);
    const eng::Json& g = j["gameLevelData"];
    EXPECT_EQ(g["isFristEnter"], true);
    EXPECT_EQ(g["boliPos3"], eng::Json::parse("[70, 10]"));
    EXPECT_EQ(g["ballHoleIndex"], eng::Json::parse(R"({"x": -1, "y": -1})"));
    EXPECT_EQ(g["infos"], eng::Json::parse("[null, null, null]"));
}

TEST(ProgressSave, BagKeepsItsOrderThroughTheFile) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    auto& save = *game.mJGameSaveDataManager();
    BagItemVo coin = game.mJConfigsManager()->GetBagItemVoCfgMgr().GetConfig(1003)->Clone();
    coin.NumPile = 2;
    BagItemVo key = game.mJConfigsManager()->GetBagItemVoCfgMgr().GetConfig(1001)->Clone();
    key.NumPile = 1;
    // Item 1003 goes first on purpose: a bag sorted by key would write 1001 first, and the text
    // comparison below would fail.
    save.propList = {coin, key};
    Vantor::VTEventManager::SP().ExecuteEvent("E_SaveData");

    const eng::Json j = readSave("UserData.Tesk");
    EXPECT_EQ(j["datas"][0]["propDic"].dump(), R"({"1003":2,"1001":1})");

    auto& again = *f.restart().mJGameSaveDataManager();
    ASSERT_EQ(again.propList.size(), 2u);
    EXPECT_EQ(again.propList[0].ID, 1003);
    EXPECT_EQ(again.propList[0].NumPile, 2);
    EXPECT_EQ(again.propList[1].ID, 1001);
    EXPECT_EQ(again.propList[1].NumPile, 1);
    // The file holds an id and a count per item, so the target has to come back from the config
    // table at load.
    EXPECT_EQ(again.propList[1].UseTarget, std::vector<std::string>{"Door"});
}

TEST(ProgressSave, EverythingSurvivesARestart) {
    flowtest::FlowFixture f;
    auto& save = *f.makeRoot().mJGameSaveDataManager();
    save.SceneID(12);
    save.IsGuide(true);
    save.GuideStep(3);
    save.IsLabelAnswer(true);
    save.SetPuzzleData(7, {1, 2, 3});
    save.GetPieceInfo(4);
    save.SetPieceInfo(4, 2, IPieceInfo{1.5, -2.25, 3, 4, PieceDirType::Right});
    save.SetHnt({{3, 2, 1}, {}, {}});
    save.GetGameLevelData().infos[1] = JPointConverItemInfo{2, 3, 0.5, 0.25, 1, 1};
    save.GetGameLevelData().ballHoleIndex = {2, 5};
    save.UpdateCoins(4, true);
    // A copy, not a reference, so the old values are still there to compare after the restart. It
    // is taken last, when the coins are already 2 + 4 = 6.
    const GameSaveData before = save.mGameSaveData;

    auto& again = *f.restart().mJGameSaveDataManager();
    EXPECT_EQ(again.mGameSaveData, before);
    EXPECT_EQ(again.GetCoins(), 6);
    ASSERT_NE(again.GetPuzzleData(7), nullptr);
    EXPECT_EQ(*again.GetPuzzleData(7), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(readSave("UserData.Tesk")["datas"][0]["boardDic"]["4"]["2"]["dir"], 3);
}

// In these settings IsSound true means silent. Volume 0 turns it on, and the next start sets both
// volumes to 0. With volume 40 a start sets 40 and 40, until IsSound(true) makes it 0 and 0 again.
TEST(ProgressSave, SoundSettingReachesTheAudioOnTheNextStart) {
    flowtest::FlowFixture f;
    std::vector<std::pair<int, int>> volumes;
    JGameHooks::Get().setVolumes = [&](int m, int e) { volumes.push_back({m, e}); };
    auto& save = *f.makeRoot().mJGameSaveDataManager();
    EXPECT_TRUE(volumes.empty()) << "a new save sets no volumes";
    save.SoundVolume(0);
    EXPECT_TRUE(save.IsSound());
    EXPECT_EQ(readSave("UserData.Tesk")["IsSound"], true);
    JGameHooks::Get().setVolumes = [&](int m, int e) { volumes.push_back({m, e}); };
    f.restart();
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0], std::make_pair(0, 0));

    // Muted with a volume kept: still silent; unmuted: the saved volume.
    f.game->mJGameSaveDataManager()->SoundVolume(40);
    // Emptied right before the restart, so that entry 0 is what the start sets and not an earlier
    // call.
    volumes.clear();
    f.restart();
    EXPECT_EQ(volumes.at(0), std::make_pair(40, 40));
    f.game->mJGameSaveDataManager()->IsSound(true);
    volumes.clear();
    f.restart();
    EXPECT_EQ(volumes.at(0), std::make_pair(0, 0));
}

TEST(ProgressSave, ChapterResets) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    auto& save = *game.mJGameSaveDataManager();
    save.propList.push_back(game.mJConfigsManager()->GetBagItemVoCfgMgr().GetConfig(1001)->Clone());
    save.SceneID(12);
    save.GetGameLevelData().isShengzi = true;
    save.GetGameLevelData().isAnswer5 = true;
    save.mGameSaveData.datas[1].sceneLevelIndex = 5;

    // The rows run on one game and build on each other, so their order matters. Chapters count
    // from 0 and the current one is 0. Row three takes chapter 1 from level 5 to 0 and clears
    // isShengzi; row four takes chapter 0 from 12 to 0, empties the live bag and clears isAnswer5.
    struct Case {
        int chapter;
        size_t bagAfter;
        int chapter0Level, chapter1Level;
        bool isAnswer5, isShengzi;
    } cases[] = {
        {3, 1, 12, 5, true, true},  // not a chapter: nothing
        {-1, 1, 12, 5, true, true},
        {1, 1, 12, 0, true, false},  // another chapter: the live bag stays
        {0, 0, 0, 0, false, false},  // the current one: the bag empties too
    };
    for (auto& c : cases) {
        game.ResetProgress(c.chapter);
        EXPECT_EQ(save.propList.size(), c.bagAfter) << c.chapter;
        EXPECT_EQ(save.mGameSaveData.datas[0].sceneLevelIndex, c.chapter0Level) << c.chapter;
        EXPECT_EQ(save.mGameSaveData.datas[1].sceneLevelIndex, c.chapter1Level) << c.chapter;
        EXPECT_EQ(save.GetGameLevelData().isAnswer5, c.isAnswer5) << c.chapter;
        EXPECT_EQ(save.GetGameLevelData().isShengzi, c.isShengzi) << c.chapter;
    }
    EXPECT_EQ(save.mGameSaveData.datas[0].GuideStep, -1);
    EXPECT_EQ(save.mGameSaveData.datas[0].answerData, AnswerData{});
}

TEST(ProgressSave, CoinsAndSceneIds) {
    flowtest::FlowFixture f;
    auto& save = *f.makeRoot().mJGameSaveDataManager();
    save.UpdateCoins(1, true);  // 3 coins
    const fs::path file = f.data.path() / "UserData.Tesk";
    // Removed so that its return shows which call wrote. With false the amount is spent: 5 of 3
    // coins is refused, 3 of 3 is allowed and leaves 0.
    fs::remove(file);
    EXPECT_FALSE(save.UpdateCoins(5, false));
    EXPECT_FALSE(fs::exists(file)) << "a refused spend writes nothing";
    EXPECT_EQ(save.GetCoins(), 3);
    EXPECT_TRUE(save.IsEnoughCoins(3));
    EXPECT_FALSE(save.IsEnoughCoins(4));
    EXPECT_TRUE(save.UpdateCoins(3, false));
    EXPECT_EQ(save.GetCoins(), 0);
    EXPECT_TRUE(fs::exists(file));

    save.mGameSaveData.datas[2].sceneLevelIndex = 8;
    EXPECT_EQ(save.GetSceneID(2), 8);
    // Chapters run from 0 to 2, and an index on either side gives -1 instead of a level.
    EXPECT_EQ(save.GetSceneID(3), -1);
    EXPECT_EQ(save.GetSceneID(-1), -1);
}

TEST(DamagedSaves, AreSetAsideNumberedAndTheGameStartsFresh) {
    flowtest::FlowFixture f;
    const fs::path dir = f.data.path();
    // The first row can be written as plain text. The other two need bytes the storage itself has
    // encrypted, so they stay empty here and are filled from a probe file below.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not cipher text", "garbage that is not base64 !!"},
        {"encrypted, not JSON", ""},
        {"JSON of the wrong shape", ""},
    };
    Vantor::VTSaveData::SP().Init("com.vantor.tesk.test");
    Vantor::VTSaveData::SP().WriteData("probe", "{not json");
    cases[1].bytes = readRaw(dir / "probe");
    Vantor::VTSaveData::SP().WriteData("probe", R"({"datas": 5})");
    cases[2].bytes = readRaw(dir / "probe");

    const char* names[] = {"UserData.Tesk.damaged", "UserData.Tesk.damaged.1",
                           "UserData.Tesk.damaged.2"};
    for (size_t i = 0; i < 3; ++i) {
        // Both files get the same bytes in each round, and the copies set aside earlier stay in
        // the folder. That is why the name grows: .damaged, then .damaged.1, then .damaged.2.
        writeRaw(dir / "UserData.Tesk", cases[i].bytes);
        writeRaw(dir / "PmData.Tesk", cases[i].bytes);
        testkit::LogCapture log;
        if (f.root)
            f.restart();
        else
            f.makeRoot();
        EXPECT_EQ(readRaw(dir / names[i]), cases[i].bytes) << cases[i].what;
        EXPECT_TRUE(log.contains("kept as")) << cases[i].what;
        EXPECT_TRUE(readSave("UserData.Tesk").is_object()) << cases[i].what;
        EXPECT_EQ(f.game->mJGameSaveDataManager()->GetCoins(), 2) << cases[i].what;
        EXPECT_TRUE(fs::exists(
            dir / (std::string("PmData.Tesk.damaged") + (i ? "." + std::to_string(i) : ""))));
    }
    // An intact save of this build is never set aside.
    f.restart();
    // The last round left freshly written files, so this start must accept them; a fourth copy
    // would have been numbered 3.
    EXPECT_FALSE(fs::exists(dir / "UserData.Tesk.damaged.3"));
}
