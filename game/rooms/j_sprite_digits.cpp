/*
 * Shows a held text as digit sprites, one character per slot. Waking and setting a text both end
 * in the same full redraw, which reads the text and both lists afresh, so nothing of the previous
 * text has to be undone.
 */
#include "game/rooms/j_sprite_digits.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

void JSpriteDigits::awake() {
    if (digits.size() != 10)
        eng::log::warn(object().path(), ": JSpriteDigits needs ten digit sprites, has ",
                       digits.size(), "; the digits it lacks are not shown");
    Show();
}

void JSpriteDigits::setHeldText(std::string text) {
    if (text.size() > slots.size())
        eng::log::warn(object().path(), ": JSpriteDigits has ", slots.size(), " slots for '", text,
                       "'; the rest is not shown");
    mText = std::move(text);
    Show();
}

void JSpriteDigits::Show() {
    for (size_t i = 0; i < slots.size(); ++i) {
        eng::render::SpriteRenderer* r = slots[i].get();
        if (!r) continue;
        const char c = i < mText.size() ? mText[i] : ' ';
        // A character that is no digit gets the index digits.size(), which the next test rejects.
        // '7' gives 7, which is hidden too when the list holds only seven sprites.
        const size_t d = c >= '0' && c <= '9' ? static_cast<size_t>(c - '0') : digits.size();
        const bool shown = d < digits.size() && digits[d];
        if (shown) r->sprite = digits[d];
        r->object().setActive(shown);
    }
}

}  // namespace Tesk
