// What objects keep for the frame: world matrices until something above them
// changes, and their components of the per-frame kinds as they come and go.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/text.h"
#include "testkit/testkit.h"

namespace {

using namespace eng;

// The world matrix the slow way: every local matrix up to the root.
Mat4 walkedWorld(const Object& o) {
    // Each parent is multiplied on the left of the product so far, so a point goes through the
    // object's own matrix first and the root's last. Swapping the factors would give wrong results
    // as soon as a parent turns or scales.
    Mat4 m = o.transform().localMatrix();
    for (const Object* p = o.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

// Allows 1e-4 per element, as two ways of multiplying the same matrices can round differently. A
// failure prints which change came before it.
void expectNear(const Mat4& a, const Mat4& b, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.m[c][r], b.m[c][r], 1e-4f) << what;
}

// The steps share one hierarchy and are not reset between runs, so their order matters: moving
// "Other" reaches the leaf only because the step before hung mid under it.
TEST(WorldMatrices, FollowEveryChangeAboveThem) {
    testkit::WorldFixture fx;
    World& w = *fx.world;
    w.createScene("Main");
    Object& top = w.createObject("Top");
    Object& mid = w.createObject("Mid", &top);
    Object& leaf = w.createObject("Leaf", &mid);
    Object& other = w.createObject("Other");
    // An offset of its own makes the switch from one parent to the other visible in the leaf's
    // world matrix.
    other.transform().setLocalPosition({-4, 1, 0});
    leaf.transform().setLocalPosition({1, 0, 0});

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"top moves",
         [&] {
             top.transform().setLocalPosition({3, 2, 0});
         }},
        {"top turns",
         [&] {
             top.transform().setLocalRotation({0, 0, 30});
         }},
        {"mid scales",
         [&] {
             mid.transform().setLocalScale({2, 0.5f, 1});
         }},
        {"leaf placed in the world",
         [&] {
             // A world position has to be turned into a local one through mid and top, so this
             // also checks the inverse of what the parents hold at that moment.
             leaf.transform().setPosition({7, 7, 0});
         }},
        {"mid turned in the world",
         [&] {
             mid.transform().setRotation({0, 0, -45});
         }},
        {"mid under another parent", [&] { mid.setParent(&other, false); }},
        {"the new parent moves",
         [&] {
             other.transform().setLocalPosition({0, 9, 0});
         }},
        {"mid back to the root, kept in place", [&] { mid.setParent(nullptr, true); }},
        {"mid adopted again", [&] { mid.setParent(&top, false); }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf.transform().localToWorld();  // cached before each change
        change();
        // The leaf is read before mid, so its refresh cannot lean on mid having just been
        // recomputed by a read of its own.
        expectNear(leaf.transform().localToWorld(), walkedWorld(leaf), what);
        expectNear(mid.transform().localToWorld(), walkedWorld(mid), what);
    }
}

// Lookup by a kind must follow adding, immediate removal, deferred removal and copying, and must
// return the first match in the order the components were added.
TEST(FrameKinds, ObjectsKeepTheirKindsAsComponentsComeAndGo) {
    registerEngineTypes();
    testkit::WorldFixture fx;
    World& w = *fx.world;
    w.createScene("Main");
    Object& o = w.createObject("Ui");
    EXPECT_EQ(o.get<gui::Graphic>(), nullptr);
    auto* rt = o.add<gui::RectTransform>();
    auto* image = o.add<gui::Image>();
    auto* text = o.add<gui::Text>();
    auto* mask = o.add<gui::RectMask>();
    EXPECT_EQ(o.get<gui::RectTransform>(), rt);
    EXPECT_EQ(o.get<gui::RectMask>(), mask);
    // Image and Text both count as Graphic; image is returned because it was added first.
    EXPECT_EQ(o.get<gui::Graphic>(), image);
    EXPECT_EQ(o.get<gui::Text>(), text);  // subclasses are still found by type
    EXPECT_EQ(o.get<gui::Canvas>(), nullptr);

    // Collects pointers in visiting order, so the comparisons below check order as well as
    // membership.
    auto graphics = [&] {
        std::vector<gui::Graphic*> seen;
        o.forEachOfKind<gui::Graphic>([&](gui::Graphic& g) { seen.push_back(&g); });
        return seen;
    };
    EXPECT_EQ(graphics(), (std::vector<gui::Graphic*>{image, text}));

    w.destroyNow(*image);  // the next graphic becomes the first
    EXPECT_EQ(o.get<gui::Graphic>(), text);
    EXPECT_EQ(graphics(), (std::vector<gui::Graphic*>{text}));
    w.destroy(*mask);  // deferred: still there until the frame ends
    EXPECT_EQ(o.get<gui::RectMask>(), mask);
    fx.frames(1);
    EXPECT_EQ(o.get<gui::RectMask>(), nullptr);
    w.destroyNow(*text);
    EXPECT_TRUE(graphics().empty());
    EXPECT_EQ(o.get<gui::Graphic>(), nullptr);

    // A copy keeps records of its own components, not of the original's.
    o.add<gui::Image>();
    // At this point the original holds its RectTransform and one new Image, which is what the copy
    // should get.
    Object* made = w.instantiate(o);
    ASSERT_NE(made, nullptr);
    Object& copy = *made;
    ASSERT_NE(copy.get<gui::Graphic>(), nullptr);
    // Comparing the owner tells the cases apart: a record taken over from the original would lead
    // to a component whose object is still o.
    EXPECT_EQ(&copy.get<gui::Graphic>()->object(), &copy);
    EXPECT_EQ(&copy.get<gui::RectTransform>()->object(), &copy);
}

}  // namespace
