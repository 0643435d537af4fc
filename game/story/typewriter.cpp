/*
 * Types a stored string into a text widget. Waking takes the string and empties the widget; the
 * "TypewriterFunc" message then starts a tween that fills it again. The level 17 variant only
 * swaps the stored string, so both share the same playback.
 */
#include "game/story/typewriter.h"

#include "engine/app/platform.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/tween/tweens.h"

namespace Tesk {

void TypewriterCom::awake() {
    // A widget set in the scene data wins; otherwise the text on this same object is used.
    if (!mText) mText = object().get<eng::gui::Text>();
    eng::gui::Text* text = mText.get();
    if (!text) {
        eng::log::warn("TypewriterCom on '", object().path(), "': no text to type");
        return;
    }
    // Must be copied before the clear below, or there would be nothing left to type.
    mStr = text->text;
    text->text.clear();
}

void TypewriterCom::TypewriterFunc() {
    eng::gui::Text* text = mText.get();
    if (!text) return;
    // A repeated call starts over from empty; the earlier tween is stopped first so that two never
    // write to the same widget.
    mTween.kill();
    text->text.clear();
    mTween = eng::tween::text(*text, mStr, kSeconds).setEase(eng::Ease::Linear);
}

bool TypewriterCom::receiveMessage(std::string_view name, const std::any&) {
    if (name != "TypewriterFunc") return false;
    TypewriterFunc();
    return true;
}

void Level17_TypewriterCom::awake() {
    // Runs first because it finds and empties the widget, and also sets mStr from it; called after
    // the switch, it would overwrite the chosen text.
    TypewriterCom::awake();
    using eng::platform::SystemLanguage;
    switch (eng::platform::systemLanguage()) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            mStr =
                "近期孤儿院发生失踪事件，唯一找到的孩子安琪尔从院中转出，被一家富有的人领养，"
                "希望孩子能融入新的家庭，找到自己的幸福。";
            break;
        case SystemLanguage::Korean:
            mStr =
                "최근 고아원이 실종되자 유일한 아이 인 엔젤이 마당에서 옮겨져 부유 한 가정에 "
                "입양되었고, 그 아이가 새로운 가정에 통합되어 자신의 행복을 찾을 수 있기를 "
                "바랐습니다.";
            break;
        default:
            mStr =
                "In the recent disappearance of the orphanage, Angel, the only child found, was "
                "transferred from the yard and adopted by a wealthy family. He hoped that the "
                "child would integrate into the new family and find his own happiness.";
    }
}

void registerTypewriterTypes() {
    eng::Types::add<TypewriterCom>("TypewriterCom").field("mText", &TypewriterCom::mText);
    eng::Types::add<Level17_TypewriterCom>("Level17_TypewriterCom")
        .field("mText", &Level17_TypewriterCom::mText);
}

}  // namespace Tesk
