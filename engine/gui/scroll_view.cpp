/*
 * Moves scrolled content and drives sliders. Dragging, the wheel, the per-frame update and
 * setNormalizedPosition all work out an anchored position and hand it to moveContent, which
 * respects locked axes and raises the change event. overflow supplies the correction that brings
 * content back over the view, and the movement type decides how much of it is applied. A slider
 * keeps its value in range and shows it by moving the anchors of its fill and handle.
 */
#include "engine/gui/scroll_view.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/canvas.h"

namespace eng::gui {
namespace {

// Turns a pull past the edge into a smaller visible one that never reaches the view size. A pull
// of 100 in a view of 200 shows about 43.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped approach to a target, as game code expects of "smooth damp".
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; snapping there prevents
    // overshoot.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// Walks up to the root and keeps the last canvas met, so with nested canvases the outermost one
// sets the scale.
float scaleOf(const Component& c) {
    const Canvas* canvas = nullptr;
    for (Object* o = &c.object(); o; o = o->parent())
        if (auto* k = o->get<Canvas>()) canvas = k;
    return canvas ? canvas->scaleFactor() : 1;
}

// A content rectangle at least as large as the view, grown about its pivot.
Rect atLeast(Rect c, const Rect& view, Vec2 pivot) {
    if (c.w < view.w) {
        // The growth is split by the pivot, so the pivot point stays put: 60 in a view of 100 with
        // a centred pivot moves the edge by 20.
        c.x -= (view.w - c.w) * pivot.x;
        c.w = view.w;
    }
    if (c.h < view.h) {
        c.y -= (view.h - c.h) * pivot.y;
        c.h = view.h;
    }
    return c;
}

}  // namespace

RectTransform* ScrollView::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return object().get<RectTransform>();
}

float ScrollView::canvasScale() const {
    return scaleOf(*this);
}

// Returns the shift that closes the gap between view and content, after moving the content by `d`.
// Laying the content out here also refreshes its local rectangle.
Vec2 ScrollView::overflow(Vec2 d) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    const Rect view = v->rect();
    Rect r = c->layoutIn(view);
    r.x += d.x, r.y += d.y;
    r = atLeast(r, view, c->pivot);
    Vec2 off;
    // A negative minX is a gap on the left, a positive maxX one on the right. View 0..100 with
    // content 10..210 gives -10. Content is at least view-sized by now, so an axis never has both
    // gaps.
    const float minX = view.x - r.x, maxX = (view.x + view.w) - (r.x + r.w);
    const float minY = view.y - r.y, maxY = (view.y + view.h) - (r.y + r.h);
    if (horizontal) {
        if (minX < -0.001f)
            off.x = minX;
        else if (maxX > 0.001f)
            off.x = maxX;
    }
    if (vertical) {
        if (maxY > 0.001f)
            off.y = maxY;
        else if (minY < -0.001f)
            off.y = minY;
    }
    return off;
}

void ScrollView::moveContent(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // An unchanged position raises no event; a changed one is stored first, so listeners read the
    // new state.
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    onValueChanged.emit(normalizedPosition());
}

void ScrollView::beginDrag(Vec2 p) {
    if (!content.get() || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = p;
    contentStart_ = content.get()->anchoredPosition;
}

void ScrollView::drag(Vec2 p) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    const float k = canvasScale();
    const Vec2 delta{(p.x - pointerStart_.x) / k,
                     -(p.y - pointerStart_.y) / k};  // screen y is down
    // Measured from where the drag began, not from the last event, so resistance at the edge does
    // not build up in the position.
    Vec2 position = contentStart_ + delta;
    const Vec2 off = overflow(position - c->anchoredPosition);
    // First moves fully back to the edge. Elastic then gives back a damped part of the pull,
    // Unrestricted gives back all of it, and Clamped stays at the edge.
    position += off;
    if (movementType == MovementType::Elastic) {
        const Rect view = viewRect()->rect();
        if (off.x != 0) position.x -= rubberDelta(off.x, view.w);
        if (off.y != 0) position.y -= rubberDelta(off.y, view.h);
    } else if (movementType == MovementType::Unrestricted) {
        position -= off;
    }
    moveContent(position);
}

void ScrollView::endDrag() {
    // Velocity is kept, so lateUpdate can let the content coast.
    dragging_ = false;
}

void ScrollView::scroll(Vec2 wheel) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 d{wheel.x, -wheel.y};
    // A vertical-only view follows whichever wheel axis moved more, so sideways scrolling works
    // too.
    if (vertical && !horizontal)
        d = {0, -(std::abs(wheel.x) > std::abs(wheel.y) ? wheel.x : wheel.y)};
    Vec2 position = c->anchoredPosition + d * (scrollSensitivity * 20);
    if (movementType == MovementType::Clamped) position += overflow(position - c->anchoredPosition);
    moveContent(position);
}

void ScrollView::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = world().time().unscaledDelta;
    // The drag velocity below divides by dt, so a frame without elapsed time is skipped.
    if (dt <= 0) return;
    const Vec2 off = overflow({});
    Vec2 position = c->anchoredPosition;
    if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{})) {
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        float* evel[2] = {&elasticVelocity_.x, &elasticVelocity_.y};
        const float offs[2] = {off.x, off.y};
        for (int axis = 0; axis < 2; ++axis) {
            // Past the edge the spring replaces coasting on that axis. Otherwise decelerationRate
            // is the share of speed left after one second: at 0.1, a speed of 500 falls to 50
            // whatever the frame rate.
            if (movementType == MovementType::Elastic && offs[axis] != 0) {
                *vel[axis] = 0;
                *pos[axis] =
                    smoothDamp(*pos[axis], *pos[axis] + offs[axis], *evel[axis], elasticity, dt);
                if (std::abs(*evel[axis]) < 1) *evel[axis] = 0;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(*vel[axis]) < 1) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += overflow(position - c->anchoredPosition);
        moveContent(position);
    }
    if (dragging_ && inertia) {
        const Vec2 v = (c->anchoredPosition - lastPosition_) / dt;
        // Blends towards the latest drag speed, so one uneven frame does not decide the throw. A
        // frame of 0.02 s counts for 20 percent, one of 0.1 s or more for all.
        velocity_ = lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    lastPosition_ = c->anchoredPosition;
}

Vec2 ScrollView::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    const Rect view = v->rect();
    const Rect r = atLeast(c->layoutIn(view), view, c->pivot);
    auto axis = [](float viewMin, float viewSize, float cMin, float cSize) {
        const float hidden = cSize - viewSize;
        // When nothing is hidden there is no range to divide by, so the answer is just 0 or 1.
        if (hidden <= 0.001f) return viewMin > cMin + 0.001f ? 1.0f : 0.0f;
        // View 0..100 over content 300 wide starting at -50 gives 50 / 200, or 0.25.
        return (viewMin - cMin) / hidden;
    };
    return {axis(view.x, view.w, r.x, r.w), axis(view.y, view.h, r.y, r.h)};
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    const Rect view = v->rect();
    const Rect r = atLeast(c->layoutIn(view), view, c->pivot);
    Vec2 position = c->anchoredPosition;
    // Inverts normalizedPosition: the wanted edge minus the present edge is the shift. For 0.25 in
    // that example the wanted edge is -50.
    position.x += (view.x - p.x * (r.w - view.w)) - r.x;
    position.y += (view.y - p.y * (r.h - view.h)) - r.y;
    velocity_ = {};
    moveContent(position);
}

// ---- Slider ----------------------------------------------------------------

void Slider::awake() {
    setValueWithoutNotify(initialValue);
}

void Slider::setValueWithoutNotify(float v) {
    // Sorted because std::clamp needs its bounds in order, while a slider may run from high to
    // low.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    updateVisuals();
}

void Slider::setValue(float v) {
    const float old = value_;
    setValueWithoutNotify(v);
    // Compared after clamping, so asking for 12 when already at a maximum of 10 raises no event.
    if (value_ != old) onValueChanged.emit(value_);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setFromScreenPoint(Vec2 p) {
    auto* rt = object().get<RectTransform>();
    if (!rt) return;
    const Rect r = rt->canvasRect();
    if (r.w <= 0) return;
    // Dividing by the canvas scale brings the pointer into the units of canvasRect. Only x counts,
    // and points beyond the ends give 0 or 1.
    const float t = std::clamp((p.x / scaleOf(*this) - r.x) / r.w, 0.0f, 1.0f);
    setValue(lerp(minValue, maxValue, t));
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin = {0, 0};
        // The fill's anchors span from the left edge to `t`, while the handle's both sit at `t`,
        // so it moves without stretching sideways.
        f->anchorMax = {t, 1};
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin = {t, 0};
        h->anchorMax = {t, 1};
    }
}

}  // namespace eng::gui
