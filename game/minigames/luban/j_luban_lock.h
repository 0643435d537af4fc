// The Luban lock: pieces taken out in a valid order. Taking a piece leaves
// only the pieces it frees takeable; a take that frees nothing while pieces
// remain is a dead end and the lock is rebuilt.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/event_handlers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace Tesk {

enum class LuBanItemType { CanClick = 0, NoClick = 1, Hide = 2 };

class JLubanLockManager;

class JILubanItem : public eng::Component {
public:
    LuBanItemType luBanItemType = LuBanItemType::CanClick;
    virtual void UpdateState(LuBanItemType type) = 0;
    virtual void InitFunc(JLubanLockManager& manager, LuBanItemType type) = 0;
    virtual void RsetFunc(LuBanItemType type) = 0;
};

class JLubanItem : public JILubanItem, public eng::PointerClickHandler {
public:
    std::vector<eng::Ref<JLubanItem>> lubanArray;  // freed when this one is taken
    eng::Ref<JLubanLockManager> mManager;
    eng::Ref<eng::render::SpriteRenderer> mSpriteRenderer;
    eng::Color mOriginColor = eng::Color::white();
    eng::Color mGrayColor = eng::Color::white();
    eng::TweenHandle mTween;

    void UpdateState(LuBanItemType type) override;
    void InitFunc(JLubanLockManager& manager, LuBanItemType type) override;
    void RsetFunc(LuBanItemType type) override;
    void onPointerClick(eng::PointerEventData& data) override;
    void Click();

private:
    void kill();
    void applyNormal();
};

class JLubanLockManager : public eng::Component {
public:
    std::vector<eng::Ref<JLubanItem>> mLubanItemArray;
    eng::Color tColor{0.5f, 0.5f, 0.5f, 1};
    std::string audio;

    void UpdateLuban(const std::vector<eng::Ref<JLubanItem>>& follow, JLubanItem& taken);
    void JudgeFunc(const std::vector<eng::Ref<JLubanItem>>& follow);
    void ResetFunc();
    void PlayAudio();
    bool won() const { return mWon; }
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void start() override;

private:
    bool mWon = false;
};

}  // namespace Tesk
