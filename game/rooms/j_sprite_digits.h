// A row of digit sprites that holds a text, for number windows drawn in the
// world (a code pad's display): character i of the text shows on slot i as
// the sprite of its digit; slots past the text, and characters that are no
// digit, are hidden. Anything that writes a text label can write to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/drawable_traits.h"
#include "engine/core/ref.h"

namespace eng::render {
struct Sprite;
class SpriteRenderer;
}  // namespace eng::render

namespace Tesk {

class JSpriteDigits : public eng::Component, public eng::TextHolder {
public:
    std::vector<std::shared_ptr<eng::render::Sprite>> digits;  // "0" .. "9", in order
    std::vector<eng::Ref<eng::render::SpriteRenderer>> slots;  // left to right

    const std::string& heldText() const override { return mText; }
    void setHeldText(std::string text) override;

protected:
    void awake() override;

private:
    void Show();
    std::string mText;
};

}  // namespace Tesk
