// Components that follow the device language: a sprite per language, and a
// font size per script.
#pragma once

#include <memory>

#include "engine/app/platform.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace eng::gui {
// A forward declaration is enough for the Ref below; the .cpp includes the full type.
class Text;
}

namespace Tesk {

// Turns a language into one virtual call. A derived class overrides the operations it needs; the
// others stay empty and leave the component as it was.
class JIanguageComBase : public eng::Component {
public:
    // Calls the operation of the device language.
    void UpdateLaguageFunc();
    // Takes the language as given, so a caller can ask for another one than the device's.
    void UpdateLaguageFunc(eng::platform::SystemLanguage language);

    virtual void Ianguage_En() {}
    virtual void Ianguage_Zh() {}
    virtual void Ianguage_Ft() {}
    virtual void Ianguage_Ko() {}
    virtual void Ianguage_Jp() {}
    virtual void Ianguage_French() {}
    virtual void Ianguage_German() {}
    virtual void Ianguage_Russian() {}
    virtual void Ianguage_Portuguese() {}
    virtual void Ianguage_Italian() {}
    virtual void Ianguage_Indonesian() {}
    virtual void Ianguage_Thai() {}
    virtual void Ianguage_Spanish() {}
    virtual void Ianguage_Polish() {}

protected:
    // Makes the choice once, at start; a later change of language needs another call of
    // UpdateLaguageFunc().
    void start() override { UpdateLaguageFunc(); }
};

class JIanguageCom_Texture : public JIanguageComBase {
public:
    using SpritePtr = std::shared_ptr<eng::render::Sprite>;
    // There is no fallback between these: with Thai_Sprite unset, a Thai device gets a null
    // sprite, not En_Sprite.
    SpritePtr Zh_Sprite, Ft_Sprite, En_Sprite, Ko_Sprite, Jp_Sprite, French_Sprite, German_Sprite,
        Russian_Sprite, Portuguese_Sprite, Italian_Sprite, Indonesian_Sprite, Thai_Sprite,
        Spanish_Sprite, Polish_Sprite;

    void Ianguage_En() override { show(En_Sprite); }
    void Ianguage_Zh() override { show(Zh_Sprite); }
    void Ianguage_Ft() override { show(Ft_Sprite); }
    void Ianguage_Ko() override { show(Ko_Sprite); }
    void Ianguage_Jp() override { show(Jp_Sprite); }
    void Ianguage_French() override { show(French_Sprite); }
    void Ianguage_German() override { show(German_Sprite); }
    void Ianguage_Russian() override { show(Russian_Sprite); }
    void Ianguage_Portuguese() override { show(Portuguese_Sprite); }
    void Ianguage_Italian() override { show(Italian_Sprite); }
    void Ianguage_Indonesian() override { show(Indonesian_Sprite); }
    void Ianguage_Thai() override { show(Thai_Sprite); }
    void Ianguage_Spanish() override { show(Spanish_Sprite); }
    void Ianguage_Polish() override { show(Polish_Sprite); }

protected:
    void awake() override;

private:
    void show(const SpritePtr& sprite);
    // Empty until awake() has run, so awake() must come before start() for the first sprite to
    // appear.
    eng::Ref<eng::render::SpriteRenderer> m_Renderer;
};

// Sets the size once in awake(); Apply() can be called again with another language.
class JUpdateFontSize : public eng::Component {
public:
    // zwSize serves the three Chinese values, hwSize Korean, jpSize Japanese and ywSize the rest.
    // A size left at 0 is written to the text as 0.
    int zwSize = 0;
    int ywSize = 0;
    int hwSize = 0;
    int jpSize = 0;

    void Apply(eng::platform::SystemLanguage language);

protected:
    void awake() override;

private:
    eng::Ref<eng::gui::Text> mText;
};

void registerLanguageTypes();

}  // namespace Tesk
