/*
 * Runs a card-matching board with one selection and one lock. The first card turned is held in
 * mChooseItem; a match clears it and counts a pair, while a mismatch keeps the lock on until a
 * delayed TurnBack. Turned cards have isChoosed set, so the base class ignores taps on them and a
 * card cannot be matched with itself. Disabling or resetting the manager also has to release the
 * lock.
 */
#include "game/minigames/choice/j_turn_brand.h"

#include "audio/kl_audio_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace Tesk {

void JTurnBrandItem::awake() {
    mSpriteRenderer = object().get<eng::render::SpriteRenderer>();
    if (!mSpriteRenderer) {
        eng::log::error(object().path(), ": \u672a\u7ed1\u5b9aSpriteRenderer\u7ec4\u4ef6!");
        return;
    }
    // The back is whatever sprite the renderer holds at awake, so it must be showing the back by
    // then.
    mBackSprite = mSpriteRenderer->sprite;
}

void JTurnBrandItem::SetChooseState() {
    if (auto* sr = mSpriteRenderer.get()) sr->sprite = turnBrand;
    isChoosed = true;
    PlayAudio();
}

void JTurnBrandItem::UnChooseState() {
    if (auto* sr = mSpriteRenderer.get()) sr->sprite = mBackSprite;
    isChoosed = false;
}

void JTurnBrandItem::PlayAudio() {
    if (!audioName.empty()) KLAudioCtrl::On(object()).PlaySFX(audioName);
}

int JTurnBrandManager::PairCount() const {
    // Whole division: 12 cards give 6 pairs, and 7 give 3, so an odd card does not hold up the
    // win.
    return static_cast<int>(mChooseItemAry.size()) / 2;
}

void JTurnBrandManager::OnItemChoose(JChooseItemBase& base) {
    if (mWon || isMutexing) return;
    auto& card = static_cast<JTurnBrandItem&>(base);
    auto* first = static_cast<JTurnBrandItem*>(mChooseItem.get());
    if (!first) {
        mChooseItem = &card;
        card.SetChooseState();
        return;
    }
    isMutexing = true;
    card.SetChooseState();
    if (card.tbType == first->tbType) {
        isMutexing = false;
        mChooseItem = nullptr;
        if (++mWinCount >= PairCount()) Report("S_Win");
        return;
    }
    mSecond = &card;
    // The manager is passed as a parameter because a coroutine copies its parameters into its
    // frame; a capture would live in the temporary lambda and be gone after the wait.
    mTurnBack = startRoutine([](JTurnBrandManager* self) -> eng::Routine {
        co_await eng::waitSeconds(1.0);
        self->mTurnBack = {};
        self->TurnBack();
    }(this));
}

void JTurnBrandManager::TurnBack() {
    if (auto* a = static_cast<JTurnBrandItem*>(mChooseItem.get())) a->UnChooseState();
    if (auto* b = mSecond.get()) b->UnChooseState();
    mChooseItem = nullptr;
    mSecond = nullptr;
    isMutexing = false;
}

void JTurnBrandManager::onDisable() {
    // Routines end with the object's activity: finish the turn-back now, so
    // the cards never stay blocked.
    if (isMutexing && mSecond) {
        mTurnBack = {};
        TurnBack();
    }
}

void JTurnBrandManager::ResetAll() {
    // Stopped before the cards are reset, or the old delay could turn back cards of the new round.
    if (mTurnBack != eng::RoutineId{}) stopRoutine(mTurnBack);
    mTurnBack = {};
    JChooseItemManager::ResetAll();
    isMutexing = false;
    mChooseItem = nullptr;
    mSecond = nullptr;
    mWinCount = 0;
}

}  // namespace Tesk
