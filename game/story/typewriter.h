// Texts in a scene typed out when the scene asks ("TypewriterFunc" from an
// animation event or a button): the widget starts empty and grows to its
// text over 4 s at an even pace, rich-text tags appearing whole.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gui/text.h"
#include "engine/tween/tween.h"

namespace Tesk {

class TypewriterCom : public eng::Component {
public:
    static constexpr float kSeconds = 4;

    std::string mStr;
    eng::Ref<eng::gui::Text> mText;

    void TypewriterFunc();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;

private:
    eng::TweenHandle mTween;
};

// A fixed text in the device's language instead of the widget's own.
class Level17_TypewriterCom : public TypewriterCom {
protected:
    void awake() override;
};

void registerTypewriterTypes();

}  // namespace Tesk
