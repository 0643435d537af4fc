/*
 * Checks how a World builds scenes and prefabs from JSON, switches between scenes and reports bad
 * input. The fixture writes scene files into its content folder and registers Probe, whose log
 * shows the hooks that loading and unloading run. The bad-file tests write their own scene and
 * open it in a second world, so that changed settings are read anew. Messages are part of what is
 * checked, since they have to lead to the faulty place.
 */
#include <gtest/gtest.h>

#include "engine/core/json.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "probe.h"
#include "testkit/testkit.h"

namespace {

// The position in the list is the build index: First is 0, Second 1, Broken 2. A bare name stands
// for a file in Scenes, so First is Scenes/First.json, while an entry with a path may lie deeper.
const char* kSettings = R"({
  "applicationIdentifier": "com.test.game",
  "scenes": ["First", {"name": "Second", "path": "Scenes/Other/Second"}, "Broken"],
  "tags": ["Untagged", "MainCamera", "Keeper"]
})";

struct Scenes : ::testing::Test {
    testkit::WorldFixture fx{kSettings};
    eng::World& w = *fx.world;
    HookLog log;
    Scenes() {
        // Scene files refer to Probe by its type name, so it must be registered before one is
        // loaded. The files can be written after the world exists, since a scene is read when
        // loadScene asks for it.
        registerProbe();
        Probe::log = &log;
        fx.content.write("Scenes/First.json", R"({"objects": [
            {"name": "Keeper", "tag": "Keeper", "components": [{"type": "Probe", "label": "keeper"}]},
            {"name": "Room", "transform": {"position": [1, 2, 0], "rotation": 90, "scale": 2},
             "components": [{"type": "Probe", "label": "room", "target": "Room/Door", "partner": "Room/Door"}],
             "children": [{"name": "Door", "components": [{"type": "Probe", "label": "door", "number": 3}]}]}
        ]})");
        fx.content.write("Scenes/Other/Second.json",
                         R"({"settings": {"gravity": [0, -9.8]}, "objects": [
            {"name": "Hall", "components": [{"type": "Probe", "label": "hall"}]}
        ]})");
        fx.content.write("Scenes/Broken.json", "{\"objects\": [ {\"name\": ");
    }
    ~Scenes() override { Probe::log = nullptr; }
};

TEST_F(Scenes, LoadBuildsTreeAndResolvesReferences) {
    ASSERT_TRUE(w.loadScene("First"));
    eng::Scene* s = w.activeScene();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "First");
    EXPECT_EQ(s->buildIndex(), 0);
    eng::Object* room = s->find("Room");
    eng::Object* door = s->find("Room/Door");
    ASSERT_TRUE(room && door);
    EXPECT_EQ(room->transform().localRotation().z, 90);
    EXPECT_EQ(room->transform().localScale().x, 2);
    Probe* rp = room->get<Probe>();
    // Both fields hold the same path, Room/Door; the type of the field decides whether the object
    // or its Probe is meant. The parent names a child that comes later in the file, so references
    // are resolved once the tree stands.
    EXPECT_EQ(rp->target.get(), door);
    EXPECT_EQ(rp->partner.get(), door->get<Probe>());
    EXPECT_EQ(door->get<Probe>()->number, 3);
}

TEST_F(Scenes, SwitchKeepsPersistentObjectsAndRaisesNoticesInOrder) {
    ASSERT_TRUE(w.loadScene("First"));
    eng::Object* keeper = w.findWithTag("Keeper");
    ASSERT_NE(keeper, nullptr);
    w.markPersistent(*keeper);
    fx.frames(1);
    // Emptied here so that the log quoted in the second notice begins with the frame that switches
    // scenes.
    log.lines.clear();

    std::vector<std::string> notices;
    w.activeSceneChanged.connect([&](eng::Scene* from, eng::Scene* to) {
        notices.push_back("changed " + (from ? from->name() : "-") + ">" + to->name());
    });
    w.sceneLoaded.connect(
        [&](eng::Scene& s) { notices.push_back("loaded " + s.name() + " with " + log.joined()); });
    // Asked for during a frame: it happens at the end of that frame.
    keeper->get<Probe>()->onUpdate = [&](Probe& p) {
        w.loadScene(1);
        p.onUpdate = nullptr;
    };
    fx.frames(1);
    ASSERT_EQ(w.activeScene()->name(), "Second");
    EXPECT_EQ(w.activeScene()->settings()["gravity"][1], -9.8);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], "changed First>Second");
    // The log taken inside sceneLoaded fixes the order: the frame's updates finish, the old
    // objects are disabled and then destroyed, and the new one wakes and enables before the
    // notice. Its start isn't in there yet, and keeper, being persistent, has neither disable nor
    // destroy.
    EXPECT_EQ(notices[1],
              "loaded Second with keeper.update room.update door.update room.disable door.disable "
              "room.destroy "
              "door.destroy hall.awake hall.enable");
    EXPECT_EQ(w.findWithTag("Keeper"), keeper);  // survived
    fx.frames(1);
    EXPECT_EQ(log.lines.back(), "hall.update");
}

TEST_F(Scenes, UnloadableSceneLeavesCurrentRunning) {
    testkit::LogCapture logs;
    ASSERT_TRUE(w.loadScene("First"));
    // A scene that can't be parsed, found or indexed gives false, and the current one isn't torn
    // down for it.
    EXPECT_FALSE(w.loadScene("Broken"));
    EXPECT_FALSE(w.loadScene("Nowhere"));
    EXPECT_FALSE(w.loadScene(17));
    EXPECT_EQ(w.activeScene()->name(), "First");
    EXPECT_NE(w.activeScene()->find("Room/Door"), nullptr);
    EXPECT_TRUE(logs.contains("Scenes/Broken.json: not valid JSON"));
    EXPECT_TRUE(logs.contains("no scene named 'Nowhere'"));
    EXPECT_TRUE(logs.contains("build index 17"));
}

// Each bad file still loads what it can; the message names file, object and field.
TEST_F(Scenes, BadInputIsReportedWithItsPlace) {
    struct Case {
        const char* object;
        const char* expected;
    };
    // 4294967296 is 2 to the power of 32: an integer in JSON, but too large for the field, hence
    // the message that both expects and finds an integer.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Nope"}]})",
         "Scenes/Bad.json: A: components[0]: unknown component type 'Nope'"},
        {R"({"name": "A", "components": [{"type": "Probe", "number": "three"}]})",
         "Scenes/Bad.json: A: Probe.number: expected an integer, found a string"},
        // Numbers the field cannot hold were cut to another value (or undefined behaviour).
        {R"({"name": "A", "components": [{"type": "Probe", "number": 4294967296}]})",
         "Scenes/Bad.json: A: Probe.number: expected an integer, found an integer"},
        {R"({"name": "A", "components": [{"type": "Probe", "number": 1e300}]})",
         "Scenes/Bad.json: A: Probe.number: expected an integer, found a number"},
        {R"({"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]})",
         "Scenes/Bad.json: A: Probe.target: reference 'A/Missing' resolves to nothing"},
        {R"({"name": "A", "components": [{"type": "Probe", "colour": 1}]})",
         "Scenes/Bad.json: A: Probe.colour: unknown field"},
        {R"({"name": "A", "children": [{"name": "B", "active": 3}]})",
         "Scenes/Bad.json: A/B: active: expected a boolean"},
        {R"({"name": "A", "transform": {"position": "up"}})",
         "Scenes/Bad.json: A: transform.position: expected [x, y, z]"},
        {R"({"name": "A", "components": [{"speed": 2}]})",
         "Scenes/Bad.json: A: components[0]: a component needs"},
        {R"({"name": "A", "prefab": "Prefabs/Gone"})",
         "Scenes/Bad.json: A: prefab: prefab not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // The settings have to be on disk before the local world is made, since its build list
        // comes from them.
        fx.content.write("ProjectSettings.json", R"({"scenes": ["Bad"]})");
        fx.content.write("Scenes/Bad.json", std::string(R"({"objects": [)") + c.object + "]}");
        testkit::LogCapture logs;
        eng::World local({fx.content.path(), true});
        // Only the bad part is skipped: loading succeeds and A is there in each case.
        EXPECT_TRUE(local.loadScene("Bad"));
        ASSERT_NE(local.activeScene(), nullptr);
        EXPECT_NE(local.activeScene()->find("A"), nullptr);
        EXPECT_TRUE(logs.contains(c.expected))
            << (logs.lines().empty() ? "no log" : logs.lines().front());
    }
}

// Files that once threw past the reader or overflowed the stack: each is
// refused or cut with a message naming the file and the place.
TEST_F(Scenes, HostileFilesAreRefusedWithTheirPlace) {
    // Wraps a leaf in the given number of objects, so nested(1) gives one N with Leaf as its
    // child. The closing text is the same for each level, so one loop can gather both halves.
    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += R"({"name": "N", "children": [)";
            close += "]}";
        }
        return open + R"({"name": "Leaf"})" + close;
    };
    struct Case {
        std::string objects;
        bool loads;
        const char* expected;
    };
    // Column 55 is where 1e999 begins: 13 characters of the wrapper and 41 of the object come
    // before it. 1000 levels are refused as invalid JSON, while 60 levels get through the parser
    // and are cut at 50 when read as objects, so that scene still loads.
    const Case cases[] = {
        {R"({"name": "A", "transform": {"position": [1e999, 0, 0]}})", false,
         "Scenes/Bad.json: not valid JSON: line 1, column 55: number overflow"},
        {nested(1000), false, "Scenes/Bad.json: not valid JSON: line 1, column "},
        {R"({"name": "A"}, )" + nested(60), true,
         ": children: objects nested deeper than 50 levels; the deeper ones are left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        fx.content.write("ProjectSettings.json", R"({"scenes": ["Bad"]})");
        fx.content.write("Scenes/Bad.json", R"({"objects": [)" + c.objects + "]}");
        testkit::LogCapture logs;
        eng::World local({fx.content.path(), true});
        EXPECT_EQ(local.loadScene("Bad"), c.loads);
        EXPECT_TRUE(logs.contains(c.expected))
            << (logs.lines().empty() ? "no log" : logs.lines().front());
    }
}

TEST_F(Scenes, InstantiateCopiesTreeAndRemapsInnerReferences) {
    fx.content.write("Prefabs/Lamp.json", R"({"name": "Lamp", "components": [
        {"type": "Probe", "label": "lamp", "speed": 4.5, "target": "Lamp/Bulb", "partner": "Lamp/Bulb"}],
        "children": [{"name": "Bulb", "active": false, "components": [{"type": "Probe", "label": "bulb", "enabled": false}]}]})");
    eng::Object& outside = w.createObject("Outside");
    auto prefab = w.resources().load<eng::Prefab>("Prefabs/Lamp");
    ASSERT_TRUE(prefab && prefab->root);
    prefab->root->get<Probe>()->partner = nullptr;

    eng::Object* a = w.instantiate(*prefab->root);
    ASSERT_NE(a, nullptr);
    a->get<Probe>()->target = &outside;  // a reference out of the tree is kept when copying
    // Copying a rather than the prefab shows that values set at run time are copied too: b gets
    // the target assigned a moment ago, along with the bulb's switched-off flags.
    eng::Object* b = w.instantiate(*a);
    ASSERT_NE(b, nullptr);
    eng::Object* bulbA = a->findChild("Bulb");
    eng::Object* bulbB = b->findChild("Bulb");
    ASSERT_TRUE(bulbA && bulbB && bulbA != bulbB);
    EXPECT_FALSE(bulbB->activeSelf());
    EXPECT_FALSE(bulbB->get<Probe>()->enabled());
    EXPECT_EQ(b->get<Probe>()->speed, 4.5f);
    EXPECT_EQ(b->get<Probe>()->target.get(), &outside);
    EXPECT_EQ(prefab->root->get<Probe>()->target.get(), prefab->root->findChild("Bulb"));

    a->get<Probe>()->partner = bulbA->get<Probe>();
    // The partner lies inside the copied tree, so c must point at its own bulb and not at a's.
    eng::Object* c = w.instantiate(*a);
    EXPECT_EQ(c->get<Probe>()->partner.get(), c->findChild("Bulb")->get<Probe>());
    EXPECT_NE(w.instantiate("Prefabs/Lamp"), nullptr);
}

TEST(ProjectSettingsFile, ReadsBuildListAndReportsBadMembers) {
    testkit::TempDir dir;
    testkit::LogCapture logs;
    auto file = dir.write(
        "ProjectSettings.json",
        R"({"applicationIdentifier": "com.a.b", "scenes": ["A", 5, {"path": "x"}], "tags": "oops"})");
    eng::ProjectSettings s = eng::ProjectSettings::load(file);
    EXPECT_EQ(s.applicationIdentifier, "com.a.b");
    // Entries that can't be used are dropped one by one and reported with their index, while the
    // good one stays and its bare name A becomes the path Scenes/A.
    ASSERT_EQ(s.scenes.size(), 1u);
    EXPECT_EQ(s.scenes[0].path, "Scenes/A");
    EXPECT_TRUE(logs.contains("ProjectSettings.json: scenes[1]: expected a scene name"));
    EXPECT_TRUE(logs.contains("ProjectSettings.json: scenes[2]: a scene needs a name"));
    EXPECT_TRUE(logs.contains("ProjectSettings.json: tags: expected an array"));
}

}  // namespace

namespace {

struct Styled : eng::Component {
    int type = 0;
    int kind = 0;
};

TEST(ComponentFields, TheSceneFilesOwnKeysCannotBeFieldNames) {
    testkit::LogCapture logs;
    // Scene files use the key type to name the component, so a field of that name couldn't be told
    // from it. The refusal doesn't break the chain: kind is still registered.
    eng::Types::add<Styled>("Styled").field("type", &Styled::type).field("kind", &Styled::kind);
    EXPECT_TRUE(logs.contains("Component type Styled: a field may not be called 'type'"));
    const eng::TypeInfo* info = eng::Types::find("Styled");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fields.find("type"), nullptr);
    EXPECT_NE(info->fields.find("kind"), nullptr);
}

}  // namespace
