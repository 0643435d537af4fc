/*
 * Cuts a text resource at character boundaries and gives one piece to each clone of this object,
 * made under the same parent. All the work happens once, in start, which hides and destroys the
 * original whether or not anything was split.
 */
#include "effects/long_text.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/gui/text.h"

namespace Tesk {

namespace {
// Byte offsets where each UTF-8 character starts, and the end.
std::vector<size_t> characterStarts(const std::string& s) {
    std::vector<size_t> at;
    // A byte of the form 10xxxxxx continues a character and is skipped: the bytes 61 C3 A9 give
    // the offsets 0, 1 and 3. Empty text gives just 0.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(s.size());
    return at;
}
}  // namespace

std::vector<std::string> LongText::Split(const std::string& text, int count) {
    std::vector<std::string> pieces;
    if (count <= 0) return pieces;
    const std::vector<size_t> at = characterStarts(text);
    // The end offset is no character, hence the minus one. With 11 characters and a count of 3,
    // each is 3 and the pieces hold 3, 3 and 5. With fewer characters than pieces, each is 0, so
    // the last piece takes everything and the others are empty.
    const size_t chars = at.size() - 1, each = chars / static_cast<size_t>(count);
    for (int i = 0; i < count; ++i) {
        const size_t from = at[each * static_cast<size_t>(i)];
        const size_t to = i == count - 1 ? text.size() : at[each * static_cast<size_t>(i + 1)];
        pieces.push_back(text.substr(from, to - from));
    }
    return pieces;
}

void LongText::start() {
    // Off before copying, so the copies never split again.
    setEnabled(false);
    std::shared_ptr<eng::TextAsset> asset =
        txtFile.empty() ? nullptr : world().resources().load<eng::TextAsset>(txtFile);
    auto* text = object().get<eng::gui::Text>();
    if (asset && text && TextNum > 0) {
        const std::vector<std::string> pieces = Split(asset->text, TextNum);
        for (size_t i = 0; i < pieces.size(); ++i) {
            eng::Object* copy = world().instantiate(object(), object().parent());
            if (!copy) continue;
            copy->setName("cloneTxt" + std::to_string(i));
            if (auto* t = copy->get<eng::gui::Text>()) t->text = pieces[i];
        }
    } else {
        const char* why = !asset  ? "its text resource could not be read"
                          : !text ? "its object has no text"
                                  : "TextNum is not above 0";
        eng::log::warn(object().path(), ": LongText '", txtFile, "': ", why, "; nothing split");
    }
    // Gone from this frame on (the object itself is removed at its end).
    object().setActive(false);
    world().destroy(object());
}

}  // namespace Tesk
