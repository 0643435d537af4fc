// A scroll view moves its content inside its viewport: dragged by the
// pointer, coasting with inertia after a release, pulled back elastically
// (or clamped) at the edges, on one axis or both. The input layer calls the
// drag and scroll entries with screen pixels.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/gui/rect_transform.h"

namespace eng::gui {

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: its own rect transform
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 1;

    void beginDrag(Vec2 screenPixels);
    void drag(Vec2 screenPixels);
    void endDrag();
    void scroll(Vec2 wheel);  // y > 0 scrolls up
    bool dragging() const { return dragging_; }

    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    // 0 at the left/bottom of the content, 1 at the right/top.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);

    Signal<Vec2> onValueChanged;

    void lateUpdate() override;

private:
    RectTransform* viewRect() const;
    float canvasScale() const;
    // How far the content lies outside the viewport (content units).
    Vec2 overflow(Vec2 extraDelta) const;
    void moveContent(Vec2 delta);

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 velocity_;
    Vec2 lastPosition_;
    Vec2 elasticVelocity_;
};

// A value from 0 to 1 shown by a fill and a handle along a track.
class Slider : public Component {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool wholeNumbers = false;
    float minValue = 0, maxValue = 1;

    float value() const { return value_; }
    // Clamped; the callback runs only when the value changes.
    void setValue(float v);
    // Without the callback (restoring saved settings).
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // Sets the value from a pointer on the track (its own rect transform).
    void setFromScreenPoint(Vec2 screenPixels);

    Signal<float> onValueChanged;

    float initialValue = 0;  // the value a scene gives it

protected:
    void awake() override;
    void lateUpdate() override { updateVisuals(); }

private:
    void updateVisuals();
    float value_ = 0;
};

}  // namespace eng::gui
