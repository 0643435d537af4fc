/*
 * Feeds synthetic touches, mouse input and keys into a small world and compares the handler calls
 * that result with the expected ones. Input is queued through PointerWorld and takes effect when
 * frames run, either by a frames() call or inside touchDrag and tap, so the checks come after
 * those. Recorders on the objects write lines such as "A:enter" into one log shared by the world,
 * which lets a joined log prove the order of calls across objects. Tests about raycast order skip
 * the input path and call raycastAll directly with a probe position.
 */
#include <gtest/gtest.h>

#include "engine/input/hit_sorting.h"
#include "engine/input/pointer_fixture.h"

namespace {

using eng::Vec2;
using pointer_test::PointerWorld;

// A button on a scroll view: the button takes down and click, its parent drags.
TEST(PointerEvents, ClickAgainstTheDragThreshold) {
    // The limit is inclusive: a finger that travels 9 pixels still clicks, while one that travels
    // 10 starts a drag and gives no click.
    struct Case {
        float movePixels;
        bool click, drag;
    } cases[] = {{0, true, false}, {9, true, false}, {10, false, true}, {40, false, true}};
    for (const Case& c : cases) {
        PointerWorld w;
        eng::Object& list = w.box("List", {0, 0}, {4, 4});
        w.recordDrag(list);
        // The button is a child of the list and records no drags itself, so a drag that starts on
        // it has to climb to the parent to find a handler.
        eng::Object& button = w.box("Button", {0, 0}, {1, 1}, &list);
        w.record(button);
        const Vec2 at = PointerWorld::px({0, 0});
        w.touchDrag(at, at + Vec2{0, c.movePixels}, 4);
        SCOPED_TRACE(c.movePixels);
        EXPECT_TRUE(w.log.has("Button:down"));
        // The release reaches the button even in the 10 and 40 pixel cases, where the list has
        // taken over the drag. What the button loses there is the click.
        EXPECT_TRUE(w.log.has("Button:up"));
        EXPECT_EQ(w.log.has("Button:click"), c.click) << w.log.joined();
        EXPECT_EQ(w.log.has("List:beginDrag"), c.drag) << w.log.joined();
        EXPECT_EQ(w.log.has("List:endDrag"), c.drag);
    }
}

TEST(PointerEvents, DragOnThePressedObjectStillClicksWhereItEnds) {
    PointerWorld w;
    eng::Object& knob = w.box("Knob", {0, 0}, {2, 2});
    w.record(knob);
    w.recordDrag(knob);
    w.touchDrag(PointerWorld::px({0, 0}), PointerWorld::px({0.5f, 0}), 5);
    // The pressed object and the dragged object are the same here, so the drag does not cancel the
    // click as it does when a parent takes the drag. The exact string also fixes the order at
    // release: up, click, endDrag, then exit as the lifted finger leaves.
    EXPECT_EQ(w.log.joined(),
              "Knob:enter Knob:down Knob:initDrag Knob:beginDrag Knob:drag Knob:up Knob:click "
              "Knob:endDrag Knob:exit");
}

TEST(PointerEvents, ClickCountsWithinThreeTenthsOfASecond) {
    // At 60 frames a second 15 frames are 0.25 s, inside the limit, so the second click counts 2.
    // 21 frames are 0.35 s, past it, so the count starts again at 1. Mouse and touch must agree.
    struct Case {
        bool mouse;
        int framesApart;  // 1/60 s each
        int count;
    } cases[] = {{true, 15, 2}, {true, 21, 1}, {false, 15, 2}, {false, 21, 1}};
    for (const Case& c : cases) {
        PointerWorld w;
        auto* rec = w.record(w.box("Door", {0, 0}));
        const Vec2 at = PointerWorld::px({0, 0});
        // Press and release fall in separate frames, so one click uses up two frames. The wait
        // between clicks depends on that number.
        auto click = [&] {
            if (c.mouse) {
                w.mouseButton(true, at);
                w.frames();
                w.mouseButton(false, at);
                w.frames();
            } else {
                w.tap(at);
            }
        };
        w.mouseMove(at);
        w.frames();
        click();
        EXPECT_EQ(rec->lastClickCount, 1);
        // For 15 frames apart, the first click has used 2 and this waits 13 more, which puts the
        // second press exactly 15 frames after the first.
        w.frames(c.framesApart - 2);  // the first press was framesApart frames before the second
        click();
        EXPECT_EQ(rec->lastClickCount, c.count) << (c.mouse ? "mouse " : "touch ") << c.framesApart;
    }
}

TEST(PointerEvents, EnterAndExitSkipTheSharedParent) {
    PointerWorld w;
    // The panel has no box of its own, so its enter and exit can come only through its children A
    // and B.
    eng::Object& panel = w.fx.world->createObject("Panel");
    w.record(panel);
    w.record(w.box("A", {-1, 0}, {1, 1}, &panel));
    w.record(w.box("B", {1, 0}, {1, 1}, &panel));
    w.mouseMove(PointerWorld::px({-1, 0}));
    w.frames();
    EXPECT_EQ(w.log.joined(), "A:enter Panel:enter");
    w.log.lines.clear();
    w.mouseMove(PointerWorld::px({1, 0}));
    w.frames();
    // The pointer goes straight from one child to the other in one frame. Their common parent
    // stays entered, so a Panel line here would mean the walk up the hierarchy went past the
    // shared ancestor.
    EXPECT_EQ(w.log.joined(), "A:exit B:enter");
    w.log.lines.clear();
    w.mouseMove(PointerWorld::px({3, 3}));
    w.frames();
    EXPECT_EQ(w.log.joined(), "B:exit Panel:exit");
}

TEST(PointerEvents, DropGoesToTheObjectUnderTheFinger) {
    PointerWorld w;
    eng::Object& key = w.box("Key", {-1, 0});
    w.record(key);
    w.recordDrag(key);
    eng::Object& door = w.box("Door", {1, 0});
    // The door gets a drop recorder and no press recorder: it takes part only as the object under
    // the finger at release, while the press and the drag belong to the key.
    door.add<pointer_test::DropRecorder>()->log = &w.log;
    w.touchDrag(PointerWorld::px({-1, 0}), PointerWorld::px({1, 0}), 6);
    const std::string all = w.log.joined();
    const auto up = all.find("Key:up"), drop = all.find("Door:drop"), end = all.find("Key:endDrag");
    // A missing drop ends the test here, since the position comparisons below mean nothing when
    // find returned npos.
    ASSERT_NE(drop, std::string::npos) << all;
    EXPECT_LT(up, drop);
    EXPECT_LT(drop, end);
    // The finger was lifted over the door, not over the pressed key, so there is no click,
    // although the key is both the pressed and the dragged object.
    EXPECT_FALSE(w.log.has("Key:click"));
}

TEST(PointerEvents, TwoFingersKeepTheirOwnPresses) {
    PointerWorld w;
    auto* a = w.record(w.box("A", {-1, 0}));
    auto* b = w.record(w.box("B", {1, 0}));
    w.finger(SDL_FINGERDOWN, 0, PointerWorld::px({-1, 0}));
    w.frames();
    w.finger(SDL_FINGERDOWN, 1, PointerWorld::px({1, 0}));
    w.frames();
    // The pointer id a handler sees is the finger's own id, which is also the key for looking up
    // its data in the module.
    EXPECT_EQ(a->lastPointerId, 0);
    EXPECT_EQ(b->lastPointerId, 1);
    ASSERT_NE(w.module->pointerData(0), nullptr);
    ASSERT_NE(w.module->pointerData(1), nullptr);
    EXPECT_EQ(w.module->pointerData(1)->pointerPress.get(), &b->object());

    w.finger(SDL_FINGERUP, 0, PointerWorld::px({-1, 0}));
    w.frames();
    EXPECT_TRUE(w.log.has("A:click"));
    // Lifting finger 0 must leave the press held by finger 1 alone: no release reaches B, and the
    // data of pointer 1 is still there afterwards.
    EXPECT_FALSE(w.log.has("B:up"));
    EXPECT_EQ(w.module->pointerData(0), nullptr);  // the stock module forgets a lifted finger
    ASSERT_NE(w.module->pointerData(1), nullptr);

    w.finger(SDL_FINGERUP, 1, PointerWorld::px({1, 0}));
    w.frames();
    EXPECT_TRUE(w.log.has("B:click"));
}

TEST(PointerEvents, UiComesBeforeTheScene) {
    PointerWorld w;
    auto* scene = w.record(w.box("Table", {0, 0}, {3, 3}));
    eng::Object& button = w.fx.world->createObject("Button");
    // The rectangle is in pixels and centred on (220 + 100, 468 + 100) = (320, 568). It covers the
    // probe point, where the table's box lies too, so both are hit.
    button.add<pointer_test::TestGraphic>()->rect = {220, 468, 200, 200};
    w.record(button);
    const Vec2 at = PointerWorld::px({0, 0});

    eng::PointerEventData probe;
    probe.position = at;
    std::vector<eng::RaycastResult> hits;
    w.events->raycastAll(probe, hits);
    // One call gathers the hits of the UI and of the scene into a single list. The size is
    // asserted first because the next lines index into it.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), &button);
    EXPECT_EQ(hits[1].object.get(), &scene->object());

    w.finger(SDL_FINGERDOWN, 0, at);
    w.frames();
    EXPECT_TRUE(w.events->isPointerOverUi(0));
    w.finger(SDL_FINGERUP, 0, at);
    w.frames();
    EXPECT_TRUE(w.log.has("Button:click"));
    // The table was hit as well, but the press goes to the first hit and does not fall through to
    // the objects behind it.
    EXPECT_FALSE(w.log.has("Table:down"));

    // Off the button the scene gets the tap.
    w.finger(SDL_FINGERDOWN, 0, PointerWorld::px({1.2f, 0}));
    w.frames();
    // The same finger id is used for a second touch. These checks make sure that it was registered
    // afresh before its raycast result is read.
    ASSERT_EQ(w.input->touchCount(), 1);
    ASSERT_NE(w.module->pointerData(0), nullptr);
    EXPECT_EQ(w.module->pointerData(0)->pointerCurrentRaycast.object.get(), &scene->object());
    w.finger(SDL_FINGERUP, 0, PointerWorld::px({1.2f, 0}));
    w.frames();
    EXPECT_TRUE(w.log.has("Table:click")) << w.log.joined();
    EXPECT_FALSE(w.events->isPointerOverUi(0));
}

// Gives an object a layer and an order through the HitSorting interface, so raycast sorting can be
// tested without a real renderer.
class SortedSprite : public eng::Component, public eng::HitSorting {
public:
    int layer = 0, order = 0;
    int hitSortingLayer() const override { return layer; }
    int hitSortingOrder() const override { return order; }
};

TEST(PointerEvents, SceneHitsFollowTheRendererSorting) {
    PointerWorld w;
    eng::Object& low = w.box("Low", {0, 0});
    low.add<SortedSprite>()->order = 1;
    eng::Object& high = w.box("High", {0, 0});
    high.add<SortedSprite>()->order = 5;
    eng::Object& top = w.box("TopLayer", {0, 0});
    auto* s = top.add<SortedSprite>();
    // The layer is compared before the order: layer 1 with order -3 comes ahead of layer 0 with
    // order 5. Within layer 0, order 5 comes ahead of order 1.
    s->layer = 1;
    s->order = -3;
    eng::PointerEventData probe;
    probe.position = PointerWorld::px({0, 0});
    std::vector<eng::RaycastResult> hits;
    w.events->raycastAll(probe, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object.get(), &top);
    EXPECT_EQ(hits[1].object.get(), &high);
    EXPECT_EQ(hits[2].object.get(), &low);
}

// Despite the name it turns down only the object called "Glass" and accepts hits on all others.
class RefuseAll : public eng::Physics2DRaycaster {
protected:
    bool acceptsHit(eng::Object& o) override { return o.name() != "Glass"; }
};

TEST(PointerEvents, DerivedCasterFiltersHitsAndTheNextOneGetsTheEvents) {
    PointerWorld w;
    eng::Object* cam = w.fx.world->findWithTag("MainCamera");
    // The stock caster is switched off because it does not filter, and would still report the
    // glass next to the derived one's answer.
    cam->get<eng::Physics2DRaycaster>()->setEnabled(false);
    cam->add<RefuseAll>();
    auto* wall = w.record(w.box("Wall", {0, 0}));
    eng::Object& glass = w.box("Glass", {0, 0});
    glass.add<SortedSprite>()->order = 10;  // on top, but refuses hits
    w.record(glass);
    w.tap(PointerWorld::px({0, 0}));
    EXPECT_TRUE(w.log.has("Wall:click"));
    EXPECT_FALSE(w.log.has("Glass:down"));
    (void)wall;
}

TEST(PointerEvents, DestroyingThePressedObjectMidPressIsSafe) {
    PointerWorld w;
    eng::Object& o = w.box("Gone", {0, 0});
    w.record(o);
    w.recordDrag(o);
    const Vec2 at = PointerWorld::px({0, 0});
    w.finger(SDL_FINGERDOWN, 0, at);
    w.frames();
    w.fx.world->destroyNow(o);
    // The 30 pixels are well past the drag limit, so a pressed object that still existed would
    // begin a drag here. The module has to notice that its target is gone, and the log must stay
    // as it was after the press.
    w.finger(SDL_FINGERMOTION, 0, at + Vec2{30, 0});
    w.frames();
    w.finger(SDL_FINGERUP, 0, at + Vec2{30, 0});
    w.frames();
    EXPECT_EQ(w.log.joined(), "Gone:enter Gone:down Gone:initDrag");
}

}  // namespace

namespace {

// Stands for a selected UI element: it keeps the navigation calls in the order they arrive and
// counts the per-frame update apart from them, so the updates don't drown the order. Any direction
// but right is kept as "move", which makes a wrong direction fail the comparison.
class Menu : public eng::Component,
             public eng::SubmitHandler,
             public eng::CancelHandler,
             public eng::MoveHandler,
             public eng::UpdateSelectedHandler {
public:
    std::vector<std::string> got;
    void onSubmit(eng::BaseEventData&) override { got.push_back("submit"); }
    void onCancel(eng::BaseEventData&) override { got.push_back("cancel"); }
    void onMove(eng::AxisEventData& d) override {
        got.push_back(d.moveDir == eng::MoveDirection::Right ? "right" : "move");
    }
    void onUpdateSelected(eng::BaseEventData&) override { ++updates; }
    int updates = 0;
};

TEST(PointerEvents, KeysNavigateTheSelectedObject) {
    PointerWorld w;
    auto* menu = w.fx.world->createObject("Menu").add<Menu>();
    // Key events go to the selected object, not to one under a pointer, so nothing would arrive
    // without this selection.
    w.events->setSelected(&menu->object());
    w.key(true, SDLK_RIGHT);
    w.frames();
    w.frames(3);  // held: no repeat before the repeat delay
    w.key(false, SDLK_RIGHT);
    w.key(true, SDLK_RETURN);
    w.frames();
    w.key(false, SDLK_RETURN);
    w.key(true, SDLK_ESCAPE);
    w.frames();
    EXPECT_EQ(menu->got, (std::vector<std::string>{"right", "submit", "cancel"}));
    // The test runs 1 + 3 + 1 + 1 = 6 frames with the menu selected. Five or more updates are
    // accepted, so the count need not match the frames exactly.
    EXPECT_GE(menu->updates, 5);
}

}  // namespace

namespace {

// Destroys another object from inside its own click handler, that is, while the module that sent
// the click is still on the call stack. The Ref yields null once the victim is gone, so a further
// click does nothing.
class Quitter : public eng::Component, public eng::PointerClickHandler {
public:
    eng::Ref<eng::Object> victim;
    void onPointerClick(eng::PointerEventData&) override {
        if (eng::Object* v = victim.get()) world().destroyNow(*v);
    }
};

TEST(PointerEvents, AClickThatDestroysTheInputModuleEndsItsPassSafely) {
    for (bool mouse : {false, true}) {
        PointerWorld w;
        eng::Object& o = w.box("Exit", {0, 0});
        o.add<Quitter>()->victim = &w.module->object();
        const Vec2 at = PointerWorld::px({0, 0});
        if (mouse) {
            w.mouseMove(at);
            w.mouseButton(true, at);
            w.frames();
            w.mouseButton(false, at);
        } else {
            w.finger(SDL_FINGERDOWN, 0, at);
            // The second finger gives the module another touch to handle in the same pass, so its
            // loop has more to do after the click on finger 0 has destroyed it.
            w.finger(SDL_FINGERDOWN, 1, at);
            w.frames();
            w.finger(SDL_FINGERUP, 0, at);
        }
        w.frames(2);
        // The destroyed module must also have left the static list of modules. The second frame
        // above ran without any input module.
        EXPECT_EQ(eng::BaseInputModule::all().size(), 0u);
    }
}

TEST(PointerEvents, OnlyTheLeftButtonHovers) {
    PointerWorld w;
    w.record(w.box("Lamp", {0, 0}));
    const Vec2 at = PointerWorld::px({0, 0});
    w.mouseMove(PointerWorld::px({3, 3}));
    w.frames();
    w.mouseButton(true, at, SDL_BUTTON_RIGHT);  // a right click without a move first
    w.frames();
    w.mouseButton(false, at, SDL_BUTTON_RIGHT);
    w.frames();
    // The lines are counted rather than looked up, because the fault to catch is a second enter
    // sent for the right button on top of the one for the pointer itself.
    EXPECT_EQ(std::count(w.log.lines.begin(), w.log.lines.end(), "Lamp:enter"), 1)
        << w.log.joined();
    w.mouseMove(PointerWorld::px({3, 3}));
    w.frames();
    EXPECT_EQ(std::count(w.log.lines.begin(), w.log.lines.end(), "Lamp:exit"), 1) << w.log.joined();
}

// The UI hits are sorted where they land: top-most first, ties in the order the
// graphics registered, numbered from 0 within the caster's answer; a mouse held
// still over them frame after frame neither enters again nor leaves.
TEST(PointerEvents, UiHitsSortInPlaceAndAStillMouseStaysEntered) {
    PointerWorld w;
    const int depths[] = {1, 3, 1, 2};
    const char* names[] = {"Low", "Top", "LowToo", "Mid"};
    eng::Object* objects[4] = {};
    for (int i = 0; i < 4; ++i) {
        eng::Object& o = w.fx.world->createObject(names[i]);
        auto* g = o.add<pointer_test::TestGraphic>();
        g->rect = {220, 468, 200, 200};
        g->depth = depths[i];
        w.record(o);
        objects[i] = &o;
    }
    const Vec2 at = PointerWorld::px({0, 0});
    eng::PointerEventData probe;
    probe.position = at;
    std::vector<eng::RaycastResult> hits;
    for (int pass = 0; pass < 2; ++pass) {  // the second reuses the list's buffer
        w.events->raycastAll(probe, hits);
        ASSERT_EQ(hits.size(), 4u);
        // Indices into the creation order: Top (depth 3), Mid (2), then Low and LowToo, which tie
        // at depth 1 and keep the order in which they were added.
        const int want[] = {1, 3, 0, 2};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(hits[i].object.get(), objects[want[i]]) << "pass " << pass << " at " << i;
            EXPECT_EQ(hits[i].index, i);
        }
    }

    w.mouseMove(at);
    w.frames(5);
    EXPECT_EQ(std::count(w.log.lines.begin(), w.log.lines.end(), "Top:enter"), 1) << w.log.joined();
    EXPECT_FALSE(w.log.has("Top:exit"));
    w.mouseMove(PointerWorld::px({3, 3}));
    w.frames();
    EXPECT_EQ(std::count(w.log.lines.begin(), w.log.lines.end(), "Top:exit"), 1) << w.log.joined();
}

}  // namespace
