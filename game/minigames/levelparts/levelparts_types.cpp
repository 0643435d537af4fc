/*
 * Registers the level-part components with the engine's type table, each under its class name. A
 * single function adds them in one run, pairing every field name with a member pointer; the field
 * names are spelled as in the C++ classes.
 */
#include "game/minigames/levelparts/levelparts_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "game/minigames/levelparts/drag_parts.h"
#include "game/minigames/levelparts/hold_timer.h"
#include "game/minigames/levelparts/page_selector.h"
#include "game/minigames/levelparts/pass_event.h"
#include "game/minigames/levelparts/rotate_selector.h"
#include "game/minigames/levelparts/saved_counter.h"

namespace Tesk {

void registerLevelPartsTypes() {
    using eng::Types;
    // These two register no fields: pointer events set the held flag, and the time starts again at
    // each press.
    Types::add<JLangHandle>("JLangHandle");
    Types::add<JLangHandleTime1>("JLangHandleTime1");
    Types::add<Level6_LangHandle>("Level6_LangHandle")
        .field("animator", &Level6_LangHandle::animator);
    Types::add<Level2_11_hezz>("Level2_11_hezz")
        .field("mIndex", &Level2_11_hezz::mIndex)
        .field("angle", &Level2_11_hezz::angle)
        .field("maxIndex", &Level2_11_hezz::maxIndex);
    Types::add<Level13_KrJdt>("Level13_KrJdt").field("gos", &Level13_KrJdt::gos);
    // Only the camera and the limits are listed; lastPos, curPos and offset are rewritten during a
    // drag.
    Types::add<JMoveObjByMouse>("JMoveObjByMouse")
        .field("carm", &JMoveObjByMouse::carm)
        .field("minX", &JMoveObjByMouse::minX)
        .field("minY", &JMoveObjByMouse::minY)
        .field("maxX", &JMoveObjByMouse::maxX)
        .field("maxY", &JMoveObjByMouse::maxY);
    // The inherited fields are named again under the derived type, as with Level7_MoveByMouse
    // below, so a field added to the JMoveObjByMouse entry needs a line here as well to keep the
    // two alike.
    Types::add<Level4_JMoveObj>("Level4_JMoveObj")
        .field("carm", &Level4_JMoveObj::carm)
        .field("minX", &Level4_JMoveObj::minX)
        .field("minY", &Level4_JMoveObj::minY)
        .field("maxX", &Level4_JMoveObj::maxX)
        .field("maxY", &Level4_JMoveObj::maxY);
    Types::add<Level7_MoveByAngle>("Level7_MoveByAngle")
        .field("minY", &Level7_MoveByAngle::minY)
        .field("maxY", &Level7_MoveByAngle::maxY)
        .field("factor", &Level7_MoveByAngle::factor);
    Types::add<MoveFixedDir>("MoveFixedDir")
        .field("isX", &MoveFixedDir::isX)
        .field("isY", &MoveFixedDir::isY);
    Types::add<Level7_MoveByMouse>("Level7_MoveByMouse")
        .field("isX", &Level7_MoveByMouse::isX)
        .field("isY", &Level7_MoveByMouse::isY)
        .field("minX", &Level7_MoveByMouse::minX)
        .field("maxX", &Level7_MoveByMouse::maxX)
        .field("jLerpMove", &Level7_MoveByMouse::jLerpMove);
    // mTargetPos and mIsLerp have no entry: awake takes the first from the object's position, and
    // UpdatePosFunc raises the second.
    Types::add<JLerpMove>("JLerpMove")
        .field("isX", &JLerpMove::isX)
        .field("isY", &JLerpMove::isY)
        .field("speed", &JLerpMove::speed)
        .field("targetPos", &JLerpMove::targetPos);
    Types::add<Level_JlcStageCount>("Level_JlcStageCount")
        .field("leftObj", &Level_JlcStageCount::leftObj)
        .field("rightObj", &Level_JlcStageCount::rightObj)
        .field("mGos", &Level_JlcStageCount::mGos);
    Types::add<JPassEventCom>("JPassEventCom")
        .field("passLayerCount", &JPassEventCom::passLayerCount);
}

}  // namespace Tesk
