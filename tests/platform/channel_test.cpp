/*
 * Checks how a channel name selects a platform and how table entries then change scene objects.
 * The Channels fixture writes the tables and supplies the name through a hook; Init reads the
 * platform table, creates the platform and loads the entry table of its row. AdaptObject looks up
 * an entry by id and either adds a component or puts a prefab in the object's place. The types
 * must be registered before Init, because the tables name classes by text.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/engine.h"
#include "game/flow/platform_facades.h"
#include "platform/analytics/channel_manager.h"
#include "platform/platform_layer.h"
#include "testkit/testkit.h"

namespace {

using namespace VTChannel;

// A content folder with a platform table, one entry table and a template.
struct Channels {
    testkit::WorldFixture fx;
    std::string channel;
    Channels(std::string name) : channel(std::move(name)) {
        eng::registerEngineTypes();
        Tesk::registerPlatformTypes();
        Tesk::JPlatformHooks::Get() = {};
        // Captures this, so the destructor has to clear the hooks before the fixture's memory is
        // gone.
        Tesk::JPlatformHooks::Get().channelName = [this] { return channel; };
        fx.content.write("Configs/ChannelPlatformCfg.json", R"([
            {"Name": "default", "ClassName": "DefualtPlatform", "ChannelCfgPath": "Configs/ChannelDefault"},
            {"Name": "oppo", "ClassName": "Oppo", "ChannelCfgPath": "Configs/ChannelOppo"},
            {"Name": "odd", "ClassName": "NoSuchPlatform", "ChannelCfgPath": "Configs/ChannelDefault"}])");
        fx.content.write("Configs/ChannelDefault.json", R"([
            {"ID": 1, "Type": 0, "Info": "RateOpenUrlScript", "Others": {"Key1": "https://example.org/rate"}},
            {"ID": 2, "Type": 1, "Info": "Prefabs/Badge"},
            {"ID": 3, "Type": 0, "Info": "Launch"},
            {"ID": 4, "Type": 0, "Info": ""},
            {"ID": 5, "Type": 7, "Info": "RateOpenUrlScript"}])");
        fx.content.write("Configs/ChannelOppo.json", "[]");
        fx.content.write("Prefabs/Badge.json", R"({"name": "Badge"})");
    }
    ~Channels() { Tesk::JPlatformHooks::Get() = {}; }
};

TEST(Channels, ThePlatformRowFollowsTheChannelName) {
    {
        Channels c("oppo");
        ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
        EXPECT_NE(dynamic_cast<Oppo*>(ChannelManager::Platform()), nullptr);
        // The table exists but has no rows, which shows that the entries come from the row of the
        // channel and not from the default one.
        EXPECT_EQ(ChannelManager::SP().Entries()->ItemTable().size(), 0u);
    }
    {
        Channels c("taptap");  // no row: the default one
        ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
        EXPECT_NE(dynamic_cast<DefualtPlatform*>(ChannelManager::Platform()), nullptr);
        // All five rows are loaded, also those that cannot be used. They are judged when an entry
        // is applied, not when the table is read.
        EXPECT_EQ(ChannelManager::SP().Entries()->ItemTable().size(), 5u);
    }
    {
        Channels c("odd");  // a class that is no platform
        ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
        EXPECT_EQ(ChannelManager::Platform(), nullptr);
    }
}

TEST(Channels, EntriesAddChannelComponentsOrReplaceTheObject) {
    Channels c("default");
    ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
    eng::World& w = *c.fx.world;
    eng::Object& parent = w.createObject("Menu");
    eng::Object& rate = w.createObject("Rate", &parent);
    eng::Object& old = w.createObject("Old", &parent);
    eng::Object& plain = w.createObject("Plain", &parent);

    // Entry 1 has Type 0: the class named in Info is added as a component, and Key1 of its Others
    // becomes the address it holds.
    ChannelManager::SP().AdaptObject(1, rate);
    auto* script = rate.get<RateOpenUrlScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->m_URL, "https://example.org/rate");

    ChannelManager::SP().AdaptObject(2, old);
    // The replacement is checked after a frame, when the old object is gone from the tree. The
    // badge takes its place under the same parent.
    c.fx.frames(1);
    EXPECT_EQ(w.find("Menu/Old"), nullptr);
    EXPECT_NE(w.find("Menu/Badge"), nullptr);

    testkit::LogCapture log;
    const size_t before = plain.componentCount();
    // Entry 3 names a class that exists but is no channel component, entry 5 has a Type other than
    // 0 and 1, and 99 has no row. The object must come through all of them unchanged.
    for (int id : {3, 4, 5, 99}) ChannelManager::SP().AdaptObject(id, plain);
    EXPECT_EQ(plain.componentCount(), before);  // a game class named by a table is refused
    EXPECT_TRUE(log.contains("'Launch' is not a channel component"));
}

}  // namespace
