#include "game/minigames/drivers/j_slide_angle.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/input/event_data.h"
#include "engine/render/camera.h"
#include "game/minigames/addtions/addtion_helpers.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/drivers/game_play_lv6_ctrl.h"

namespace Tesk {

namespace {
constexpr float kDeg = 180.0f / 3.14159265f;
}

void JSlideJudgeAngle::onBeginDrag(eng::PointerEventData& data) {
    // Where the finger went down, not where the drag threshold was passed.
    mStart = data.pressPosition;
}

AngleDir JSlideJudgeAngle::DirOf(eng::Vec2 v) {
    const float a = std::atan2(v.y, v.x) * kDeg;  // -180 .. 180, up positive
    if (a >= -22.5f && a < 22.5f) return AngleDir::Right;
    if (a >= 22.5f && a < 67.5f) return AngleDir::RightTop;
    if (a >= 67.5f && a < 112.5f) return AngleDir::Top;
    if (a >= 112.5f && a < 157.5f) return AngleDir::LeftTop;
    if (a >= 157.5f || a < -157.5f) return AngleDir::Left;
    if (a >= -157.5f && a < -112.5f) return AngleDir::LeftBottom;
    if (a >= -112.5f && a < -67.5f) return AngleDir::Bottom;
    return AngleDir::RightBottom;
}

void JSlideJudgeAngle::onEndDrag(eng::PointerEventData& data) {
    // Screen pixels count y downwards; directions count it up.
    const eng::Vec2 v{data.position.x - mStart.x, mStart.y - data.position.y};
    if (auto* cell = object().get<JGamePlayCell>()) cell->UpdateItem(static_cast<int>(DirOf(v)));
}

int JSlideRotateAngle::ReadingOf(float degrees) {
    const int r = static_cast<int>(std::lround(minigame::WrapDegrees(degrees) / 3.6f));
    return r >= 100 ? 0 : r;
}

void JSlideRotateAngle::onBeginDrag(eng::PointerEventData& data) {
    // From where the finger went down: a drag begins only past the drag
    // threshold, and the dial would lag the finger by that much.
    eng::render::Camera* cam = eng::render::Camera::main();
    mPrev = cam ? cam->screenToWorld(data.pressPosition) : data.pressPosition;
}

void JSlideRotateAngle::onDrag(eng::PointerEventData& data) {
    eng::render::Camera* cam = eng::render::Camera::main();
    if (!cam) return;
    const eng::Vec2 cur = cam->screenToWorld(data.position);
    TurnBy(mPrev, cur);
    mPrev = cur;
}

void JSlideRotateAngle::TurnBy(eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 c = transform().position().xy();
    const eng::Vec2 a = from - c, b = to - c;
    // Signed: anticlockwise is positive; a finger on the centre turns nothing.
    if (a.length() <= 0 || b.length() <= 0) return;
    const float turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kDeg;
    eng::Vec3 r = transform().rotation();
    r.z = minigame::WrapDegrees(r.z + turn);
    transform().setRotation(r);
    if (auto* ctrl = object().get<GamePLayLv6_Ctrl>()) ctrl->UpdateTxt(ReadingOf(r.z));
}

void JSlideRotateAngle::ResetFunc() {
    transform().setRotation({0, 0, 0});
    mPrev = {0, 0};
}

bool JSlideRotateAngle::receiveMessage(std::string_view name, const std::any& /*arg*/) {
    if (name != "ResetFunc") return false;
    ResetFunc();
    return true;
}

}  // namespace Tesk
