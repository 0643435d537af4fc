// The pass-through hands pointer events to what lies under it, and two of
// them over each other do not hand one event back and forth.
#include <gtest/gtest.h>

#include "engine/input/pointer_fixture.h"
#include "game/minigames/levelparts/pass_event.h"

namespace {

TEST(PassEvent, HandsOnToTheObjectsBelowUpToItsCountAndNeverInACircle) {
    pointer_test::PointerWorld w;
    eng::Object& top = w.box("Top", {0, 0});
    eng::Object& mid = w.box("Mid", {0, 0});
    eng::Object& low = w.box("Low", {0, 0});
    auto* a = top.add<Tesk::JPassEventCom>();
    mid.add<Tesk::JPassEventCom>()->passLayerCount = 3;  // would hand it back to Top
    w.record(low);
    w.fx.frames(1);

    eng::PointerEventData d;
    d.position = pointer_test::PointerWorld::px({0, 0});
    for (int layers : {1, 2}) {
        w.log.lines.clear();
        a->passLayerCount = layers;
        a->onPointerClick(d);
        a->onPointerDown(d);
        a->onPointerUp(d);
        EXPECT_FALSE(Tesk::JPassEventCom::Passing());
        // With one layer the nearest below takes it (Mid or Low, by the
        // casters' order); with two both have had it, each event once.
        int clicks = 0;
        for (auto& l : w.log.lines) clicks += l == "Low:click";
        EXPECT_LE(clicks, 1) << layers;
        if (layers == 2) {
            EXPECT_EQ(w.log.joined(), "Low:click Low:down Low:up");
        }
    }
}

}  // namespace
