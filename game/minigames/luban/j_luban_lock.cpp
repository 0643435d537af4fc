/*
 * Runs a puzzle in which pieces are taken out one after another. A tap on a takeable piece goes to
 * the manager, which hides that piece, greys out those it does not free, and then judges the
 * board. The board is won when every piece is hidden; it is lost and rebuilt when none of the
 * freed pieces is left to take. The manager's start has to run first, since it collects the pieces
 * and gives them their link back.
 */
#include "game/minigames/luban/j_luban_lock.h"

#include "audio/kl_audio_ctrl.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace Tesk {

void JLubanItem::InitFunc(JLubanLockManager& manager, LuBanItemType type) {
    mManager = &manager;
    mSpriteRenderer = object().get<eng::render::SpriteRenderer>();
    // This colour is what every later reset returns to, so it has to be read before any tint or
    // fade changes it.
    if (auto* sr = mSpriteRenderer.get()) mOriginColor = sr->color;
    mGrayColor = manager.tColor;
    luBanItemType = type;
}

void JLubanItem::kill() {
    // Killed, not paused: a fade left pending could finish later and hide a
    // piece the reset has just brought back.
    if (auto* t = mTween.get()) t->kill();
    mTween = {};
}

void JLubanItem::applyNormal() {
    object().setActive(true);
    if (auto* sr = mSpriteRenderer.get()) sr->color = mOriginColor;
}

void JLubanItem::UpdateState(LuBanItemType type) {
    // A hidden piece ignores every further state; only RsetFunc, which skips this check, brings it
    // back.
    if (luBanItemType == LuBanItemType::Hide || luBanItemType == type) return;
    // Set before the fade starts, so JudgeFunc counts the piece as out at once and not 0.1 seconds
    // later.
    luBanItemType = type;
    kill();
    auto* sr = mSpriteRenderer.get();
    switch (type) {
        case LuBanItemType::Hide:
            if (!sr) {
                object().setActive(false);
                return;
            }
            mTween = eng::tween::fade(*sr, 0, 0.1f);
            mTween.bindTo(*this).onComplete([this] {
                mTween = {};
                object().setActive(false);
                // The fade left alpha at 0; the colour is restored while the piece is inactive,
                // ready for its return.
                if (auto* s = mSpriteRenderer.get()) s->color = mOriginColor;
            });
            break;
        case LuBanItemType::NoClick:
            applyNormal();
            if (sr) mTween = eng::tween::color(*sr, mGrayColor, 0.1f), mTween.bindTo(*this);
            break;
        case LuBanItemType::CanClick:
            applyNormal();
            break;
    }
}

void JLubanItem::RsetFunc(LuBanItemType type) {
    kill();
    luBanItemType = type;
    applyNormal();
}

void JLubanItem::onPointerClick(eng::PointerEventData&) {
    Click();
}

void JLubanItem::Click() {
    auto* m = mManager.get();
    if (!m || m->won() || luBanItemType != LuBanItemType::CanClick) return;
    // A copy: the list is read while the pieces change.
    auto follow = lubanArray;
    m->UpdateLuban(follow, *this);
    m->PlayAudio();
}

void JLubanLockManager::start() {
    mLubanItemArray.clear();
    for (auto* p : object().getAllInChildren<JLubanItem>()) mLubanItemArray.emplace_back(p);
    for (auto& r : mLubanItemArray)
        if (auto* p = r.get()) p->InitFunc(*this, LuBanItemType::CanClick);
}

void JLubanLockManager::UpdateLuban(const std::vector<eng::Ref<JLubanItem>>& follow,
                                    JLubanItem& taken) {
    auto listed = [&](const JLubanItem* p) {
        for (auto& f : follow)
            if (f.get() == p) return true;
        return false;
    };
    for (auto& r : mLubanItemArray) {
        auto* p = r.get();
        if (!p) continue;
        if (p == &taken)
            p->UpdateState(LuBanItemType::Hide);
        else if (!listed(p))
            p->UpdateState(LuBanItemType::NoClick);
    }
    // Freed pieces come second, after the rest are locked. Example: A lists B, and C is the third
    // piece. Taking A hides A, greys C and leaves B takeable. If B lists nothing, taking it leaves
    // C with no way on, and the board is lost.
    for (auto& f : follow)
        if (auto* p = f.get()) p->UpdateState(LuBanItemType::CanClick);
    JudgeFunc(follow);
}

void JLubanLockManager::JudgeFunc(const std::vector<eng::Ref<JLubanItem>>& follow) {
    bool allOut = true;
    for (auto& r : mLubanItemArray)
        if (auto* p = r.get(); p && p->luBanItemType != LuBanItemType::Hide) allOut = false;
    // Tested before the dead end, because the last piece usually frees nothing and would otherwise
    // count as a loss.
    if (allOut) {
        mWon = true;
        object().sendMessage("SetState", std::string("S_Win"), false);
        return;
    }
    // One freed piece still in place is enough to go on. An empty list, or one whose pieces are
    // all out, falls through to the loss.
    for (auto& f : follow)
        if (auto* p = f.get(); p && p->luBanItemType != LuBanItemType::Hide) return;
    object().sendMessage("SetState", std::string("S_Lose"), false);
    ResetFunc();
}

void JLubanLockManager::ResetFunc() {
    mWon = false;
    for (auto& r : mLubanItemArray)
        if (auto* p = r.get()) p->RsetFunc(LuBanItemType::CanClick);
}

void JLubanLockManager::PlayAudio() {
    if (!audio.empty()) KLAudioCtrl::On(object()).PlaySFX(audio);
}

bool JLubanLockManager::receiveMessage(std::string_view name, const std::any&) {
    if (name != "ResetFunc") return false;
    ResetFunc();
    return true;
}

}  // namespace Tesk
