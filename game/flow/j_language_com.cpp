/*
 * Picks a localised sprite or a font size from the system language. The base class turns a
 * language into a call of one method per language; the sprite component puts the chosen image on
 * its object's renderer, and the font component sets the size on its text directly. English is the
 * fallback for languages without a case. The registration at the end enters both components and
 * their fields in the engine's type table by name.
 */
#include "game/flow/j_language_com.h"

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/gui/text.h"

namespace Tesk {

using eng::platform::SystemLanguage;

void JIanguageComBase::UpdateLaguageFunc() {
    UpdateLaguageFunc(eng::platform::systemLanguage());
}

// Plain Chinese counts as Simplified, while Traditional has its own method. A new language needs a
// case here, a method, and a sprite field that is also registered below; without the case it shows
// English.
void JIanguageComBase::UpdateLaguageFunc(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return Ianguage_Zh();
        case SystemLanguage::ChineseTraditional:
            return Ianguage_Ft();
        case SystemLanguage::Korean:
            return Ianguage_Ko();
        case SystemLanguage::Japanese:
            return Ianguage_Jp();
        case SystemLanguage::French:
            return Ianguage_French();
        case SystemLanguage::German:
            return Ianguage_German();
        case SystemLanguage::Russian:
            return Ianguage_Russian();
        case SystemLanguage::Portuguese:
            return Ianguage_Portuguese();
        case SystemLanguage::Italian:
            return Ianguage_Italian();
        case SystemLanguage::Indonesian:
            return Ianguage_Indonesian();
        case SystemLanguage::Thai:
            return Ianguage_Thai();
        case SystemLanguage::Spanish:
            return Ianguage_Spanish();
        case SystemLanguage::Polish:
            return Ianguage_Polish();
        default:
            return Ianguage_En();
    }
}

void JIanguageCom_Texture::awake() {
    m_Renderer = eng::Ref(object().get<eng::render::SpriteRenderer>());
}

// Does nothing when the object has no renderer. An empty sprite is assigned like any other and
// replaces the image shown before.
void JIanguageCom_Texture::show(const SpritePtr& sprite) {
    if (auto* r = m_Renderer.get()) r->sprite = sprite;
}

// The size is set once, on waking; a later change of language needs another call of Apply.
void JUpdateFontSize::awake() {
    mText = eng::Ref(object().get<eng::gui::Text>());
    Apply(eng::platform::systemLanguage());
}

// Coarser than the sprite choice: the three Chinese settings share zwSize, and French or Russian,
// like English, take ywSize.
void JUpdateFontSize::Apply(SystemLanguage language) {
    eng::gui::Text* text = mText.get();
    if (!text) return;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            text->fontSize = zwSize;
            break;
        case SystemLanguage::Japanese:
            text->fontSize = jpSize;
            break;
        case SystemLanguage::Korean:
            text->fontSize = hwSize;
            break;
        default:
            text->fontSize = ywSize;
            break;
    }
}

// The strings are separate from the members: renaming a member in C++ does not rename its entry,
// and a field not listed here is not in the table.
void registerLanguageTypes() {
    using T = JIanguageCom_Texture;
    eng::Types::add<JIanguageCom_Texture>("JIanguageCom_Texture")
        .field("Zh_Sprite", &T::Zh_Sprite)
        .field("Ft_Sprite", &T::Ft_Sprite)
        .field("En_Sprite", &T::En_Sprite)
        .field("Ko_Sprite", &T::Ko_Sprite)
        .field("Jp_Sprite", &T::Jp_Sprite)
        .field("French_Sprite", &T::French_Sprite)
        .field("German_Sprite", &T::German_Sprite)
        .field("Russian_Sprite", &T::Russian_Sprite)
        .field("Portuguese_Sprite", &T::Portuguese_Sprite)
        .field("Italian_Sprite", &T::Italian_Sprite)
        .field("Indonesian_Sprite", &T::Indonesian_Sprite)
        .field("Thai_Sprite", &T::Thai_Sprite)
        .field("Spanish_Sprite", &T::Spanish_Sprite)
        .field("Polish_Sprite", &T::Polish_Sprite);
    eng::Types::add<JUpdateFontSize>("JUpdateFontSize")
        .field("zwSize", &JUpdateFontSize::zwSize)
        .field("ywSize", &JUpdateFontSize::ywSize)
        .field("hwSize", &JUpdateFontSize::hwSize)
        .field("jpSize", &JUpdateFontSize::jpSize);
}

}  // namespace Tesk
