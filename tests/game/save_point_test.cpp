// The save point: what one frame changes is committed once, both files
// carry its generation, a start reconciles two files of different save
// points, and files the reader cannot take whole are set aside.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/core/json.h"
#include "flow_fixture.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_pm_save_data_manager.h"
#include "game/flow/save_json.h"

using namespace Tesk;
namespace fs = std::filesystem;

namespace {

std::string readRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void writeRaw(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
eng::Json readSave(const char* name) {
    return eng::Json::parse(Vantor::VTSaveData::SP().ReadData(name), nullptr, false);
}

// Runs its work once, in the update of the next frame.
struct Act : eng::Component {
    std::function<void()> work;
    void update() override {
        if (auto w = std::exchange(work, nullptr)) w();
    }
};

void inFrame(flowtest::FlowFixture& f, std::function<void()> work) {
    eng::Object& o = f.fx.world->createObject("Act");
    o.add<Act>()->work = std::move(work);
    f.fx.frames(1);
    f.fx.world->destroyNow(o);
}

}  // namespace

TEST(SavePoint, WhatAFrameChangesIsWrittenOnceAtItsEnd) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    auto& storage = Vantor::VTSaveData::SP();
    auto& save = *game.mJGameSaveDataManager();
    const std::uint64_t before = storage.Written();
    inFrame(f, [&] {
        BagItemVo key = game.mJConfigsManager()->GetBagItemVoCfgMgr().GetConfig(1001)->Clone();
        key.NumPile = 1;
        save.propList.push_back(key);
        Vantor::VTEventManager::SP().ExecuteEvent("E_SaveData");
        save.UpdateCoins(3, true);
        game.mJPMSaveManager()->UpdateObjState("Level/Stage1/Pickup", "S_Taken");
        game.mJPMSaveManager()->WritePmDataToFile();
        storage.Flush();
        EXPECT_EQ(storage.Written(), before) << "nothing is written in the middle of a frame";
    });
    storage.Flush();
    EXPECT_EQ(storage.Written(), before + 2) << "one commit: each file once";
    const eng::Json user = readSave("UserData.Tesk");
    const eng::Json pm = readSave("PmData.Tesk");
    EXPECT_EQ(user["datas"][0]["propDic"].dump(), R"({"1001":1})");
    EXPECT_EQ(user["CoinsCount"], 5);
    EXPECT_EQ(pm[0]["generation"], user["saveGeneration"]);
    EXPECT_EQ(user["pmData"][0]["mPmDataDic"], pm[0]["mPmDataDic"]);
    EXPECT_NE(pm[0]["mPmDataDic"].dump().find("S_Taken"), std::string::npos);
}

TEST(SavePoint, GoingToTheBackgroundWaitsForTheWrite) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    inFrame(f, [&] {
        game.mJGameSaveDataManager()->UpdateCoins(7, true);
        Vantor::VTEventManager::SP().ExecuteEvent(Vantor::VTDirector::Application_EnterBackground);
        EXPECT_EQ(readSave("UserData.Tesk")["CoinsCount"], 9) << "on disk before the frame ends";
    });
}

// Two saves a frame apart, then every pair a kill between their files could
// leave, and what a start makes of it.
TEST(SavePoint, AStartReconcilesFilesOfTwoSavePoints) {
    flowtest::FlowFixture f;
    const fs::path dir = f.data.path();
    const fs::path userFile = dir / "UserData.Tesk", pmFile = dir / "PmData.Tesk";
    JGloamGame& game = f.makeRoot();
    game.mJPMSaveManager()->UpdateObjState("Door", "S_Open");
    game.mJGameSaveDataManager()->UpdateCoins(1, true);  // 3 coins
    const std::string user1 = readRaw(userFile), pm1 = readRaw(pmFile);
    game.mJPMSaveManager()->UpdateObjState("Door", "S_Wide");
    game.mJGameSaveDataManager()->UpdateCoins(1, true);  // 4 coins
    const std::string user2 = readRaw(userFile), pm2 = readRaw(pmFile);
    const std::int64_t second = game.SavePoint()->Generation();

    // The same save point in the old files' form: no stamp, no generation.
    std::string legacyUser, legacyPm;
    {
        auto& s = *game.mJGameSaveDataManager();
        auto& storage = Vantor::VTSaveData::SP();
        ASSERT_TRUE(storage.WriteData("legacy", ToJson(s.mGameSaveData).dump()));
        legacyUser = readRaw(dir / "legacy");
        ASSERT_TRUE(
            storage.WriteData("legacy", ToJson(game.mJPMSaveManager()->mPMSaveDataArray).dump()));
        legacyPm = readRaw(dir / "legacy");
        fs::remove(dir / "legacy");
    }

    struct Case {
        const char* what;
        const std::string* user;  // null: no file
        const std::string* pm;
        std::string pmBytes;  // used when pm is null and this is not empty
        const char* state;
        int coins;
        bool pmSetAside;
    } cases[] = {
        {"progress written, machines not yet", &user2, &pm1, "", "S_Wide", 4, false},
        {"machines written, progress not yet", &user1, &pm2, "", "S_Open", 3, false},
        {"machines file missing", &user2, nullptr, "", "S_Wide", 4, false},
        {"machines file damaged", &user2, nullptr, "garbage!", "S_Wide", 4, true},
        {"progress missing: machines belong to nothing", nullptr, &pm2, "", "", 2, true},
        {"files of an older build", &legacyUser, &legacyPm, "", "S_Wide", 4, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        if (c.user) writeRaw(userFile, *c.user);
        if (c.pm) writeRaw(pmFile, *c.pm);
        if (!c.pm && !c.pmBytes.empty()) writeRaw(pmFile, c.pmBytes);
        JGloamGame& again = f.restart();
        EXPECT_EQ(again.mJPMSaveManager()->GetSaveState("Door"), c.state);
        EXPECT_EQ(again.mJGameSaveDataManager()->GetCoins(), c.coins);
        EXPECT_EQ(fs::exists(dir / "PmData.Tesk.damaged"), c.pmSetAside);
        EXPECT_FALSE(fs::exists(dir / "UserData.Tesk.damaged"));
        // No later save point reuses a generation either file has seen.
        if (c.pm == &pm2 && c.user) {
            EXPECT_GE(again.SavePoint()->Generation(), second);
        }
    }
}

TEST(SavePoint, ThePlayerIsToldOnceWhenProgressCannotBeSaved) {
    flowtest::FlowFixture f;
    JGloamGame& game = f.makeRoot();
    // A folder that is a file: every write fails, even for a privileged user.
    const fs::path notAFolder = f.data.write("blocked", "a file");
    Vantor::VTSaveData::SP().SetFolder(notAFolder);
    testkit::LogCapture log;
    for (int i = 0; i < 3; ++i)
        inFrame(f, [&] { game.mJGameSaveDataManager()->UpdateCoins(1, true); });
    EXPECT_FALSE(game.SavePoint()->Flush());
    EXPECT_TRUE(game.SavePoint()->ToldPlayer());
    size_t told = 0;
    for (auto& line : log.lines()) told += line.find("message box:") != std::string::npos;
    EXPECT_EQ(told, 1u);
    EXPECT_TRUE(log.contains("Progress not saved"));
    // Once the folder is back, the progress of this session reaches it.
    Vantor::VTSaveData::SP().SetFolder(f.data.path());
    EXPECT_TRUE(game.SavePoint()->Flush());
    EXPECT_EQ(readSave("UserData.Tesk")["CoinsCount"], 5);
}

// Values the reader cannot keep as they stand make the file damaged: it is
// set aside and a new save starts, never a quietly changed one.
TEST(DamagedSaves, ValuesTheReaderCannotKeepSetTheFileAside) {
    flowtest::FlowFixture f;
    f.makeRoot();
    const eng::Json good = readSave("UserData.Tesk");
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> change;
    } cases[] = {
        {"int too large for a double's cast", [](eng::Json& j) { j["CoinsCount"] = 1e300; }},
        {"int beyond the int range", [](eng::Json& j) { j["CoinsCount"] = 1LL << 40; }},
        {"fraction in an int", [](eng::Json& j) { j["SoundVolume"] = 3.7; }},
        {"bool in an int", [](eng::Json& j) { j["datas"][0]["GuideStep"] = true; }},
        {"int in a bool", [](eng::Json& j) { j["IsSound"] = 1; }},
        {"fraction in a bag count", [](eng::Json& j) { j["datas"][0]["propDic"]["1001"] = 1.5; }},
        {"float in a list of ints",
         [](eng::Json& j) {
             j["gameLevelData"]["boliPos3"] = {70, 0.5};
         }},
        {"level the chapter lacks", [](eng::Json& j) { j["datas"][1]["sceneLevelIndex"] = 7; }},
        {"no chapter records", [](eng::Json& j) { j["datas"] = eng::Json::array(); }},
        {"no chapter list", [](eng::Json& j) { j.erase("datas"); }},
        {"piece direction unknown",
         [](eng::Json& j) {
             j["datas"][0]["boardDic"] = {{"4", {{"2", {{"dir", 9}}}}}};
         }},
    };
    const fs::path dir = f.data.path();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        eng::Json bad = good;
        c.change(bad);
        ASSERT_TRUE(Vantor::VTSaveData::SP().WriteData("UserData.Tesk", bad.dump()));
        const std::string bytes = readRaw(dir / "UserData.Tesk");
        testkit::LogCapture log;
        JGloamGame& again = f.restart();
        EXPECT_EQ(readRaw(dir / "UserData.Tesk.damaged"), bytes) << "kept as it was";
        EXPECT_TRUE(log.contains("kept as"));
        EXPECT_EQ(again.mJGameSaveDataManager()->GetCoins(), 2) << "a new save";
        EXPECT_EQ(again.mJGameSaveDataManager()->GetSceneID(1), 0);
    }
    // Untouched, the same save loads.
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    ASSERT_TRUE(Vantor::VTSaveData::SP().WriteData("UserData.Tesk", good.dump()));
    f.restart();
    EXPECT_FALSE(fs::exists(dir / "UserData.Tesk.damaged"));
}

// A bag of 80,000 entries loads and saves in its order (this took tens of
// seconds while every key was looked for in a list).
TEST(ProgressSave, AHugeBagKeepsItsOrder) {
    constexpr int kEntries = 80000;
    GameSaveData data;
    data.datas.resize(1);
    for (int i = kEntries; i > 0; --i) data.datas[0].propDic.Set(std::to_string(i), i % 7);
    const std::string text = ToJson(data).dump();
    std::string why;
    auto back = GameSaveDataFromJson(text, why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->datas[0].propDic.Count(), static_cast<size_t>(kEntries));
    EXPECT_EQ(back->datas[0].propDic.begin()->first, std::to_string(kEntries));
    EXPECT_EQ(*back, data);
    const std::string repeated = R"({"datas": [{"propDic": {"5": 1, "6": 2, "5": 3}}]})";
    EXPECT_FALSE(GameSaveDataFromJson(repeated, why));
    EXPECT_NE(why.find("repeats the key 5"), std::string::npos) << why;
}
