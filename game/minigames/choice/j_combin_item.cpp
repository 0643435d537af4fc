/*
 * Joins nodes in pairs and lights them through a separate highlight component. A tap lights the
 * node first and then reaches the manager, which keeps it as the selection, joins it to the
 * selected anode, or switches it off again. Only a join sets a node's isChoosed, and that flag
 * both blocks further taps on it and counts towards the win.
 */
#include "game/minigames/choice/j_combin_item.h"

#include "audio/kl_audio_ctrl.h"

namespace Tesk {

void JChooseItem_HighLight::awake() {
    mSpriteRenderer = object().get<eng::render::SpriteRenderer>();
    mNormalMat =
        std::make_shared<eng::render::Material>(std::string(eng::render::shaders::kSpritesDefault));
    mHighLightMat =
        std::make_shared<eng::render::Material>(std::string(eng::render::shaders::kScreenColour));
    mHighLightMat->setFloat("_Luminance", liminance);
}

void JChooseItem_HighLight::InitFunc(ChooseCallBack callback) {
    JChooseItemBase::InitFunc(std::move(callback));
    UnChoose();
}

void JChooseItem_HighLight::OnChoosed() {
    // Lights only; it hands no tap to a manager.
    if (isResponseClick) HighLight();
}

void JChooseItem_HighLight::HighLight() {
    // Set again on each lighting because liminance may change after awake, as when JCombinItem
    // raises it to 2.
    mHighLightMat->setFloat("_Luminance", liminance);
    if (auto* sr = mSpriteRenderer.get()) sr->material = mHighLightMat;
}

void JChooseItem_HighLight::UnChoose() {
    if (auto* sr = mSpriteRenderer.get()) sr->material = mNormalMat;
}

bool JChooseItem_HighLight::lit() const {
    auto* sr = mSpriteRenderer.get();
    return sr && sr->material == mHighLightMat;
}

void JCombinItem::awake() {
    mHighLight = object().get<JChooseItem_HighLight>();
    if (auto* h = mHighLight.get()) {
        h->liminance = 2;
        // The node lights the sprite itself by calling HighLight directly, so the component must
        // not also react to taps.
        h->isResponseClick = false;
    }
}

void JCombinItem::PlayAudio() {
    if (!audioName.empty()) KLAudioCtrl::On(object()).PlaySFX(audioName);
}

void JCombinItem::OnChoosed() {
    // Light before reporting: the manager may answer by switching the light off, and the reverse
    // order would leave a refused node lit.
    if (auto* h = mHighLight.get()) h->HighLight();
    JChooseItemBase::OnChoosed();
    PlayAudio();
}

void JCombinItem::UnChoose() {
    if (auto* h = mHighLight.get()) h->UnChoose();
}

void JCombinItem::ResetFunc() {
    UnChoose();
    isChoosed = false;
    for (auto& l : lines)
        if (auto* o = l.get()) o->setActive(false);
}

void JCombinItemManager::OnItemChoose(JChooseItemBase& base) {
    auto& node = static_cast<JCombinItem&>(base);
    if (mWon) {
        node.UnChoose();
        return;
    }
    auto* selected = static_cast<JCombinItem*>(mChooseItem.get());
    if (node.isAnode) {
        if (selected) selected->UnChoose();
        // Tapping the selected anode again cancels it, and its light is already off from the line
        // above. Tapping another anode moves the selection there.
        mChooseItem = selected == &node ? nullptr : &node;
        return;
    }
    if (!selected) {
        // A lit node with nothing to join would look selected: switch it off.
        node.UnChoose();
        return;
    }
    if (selected->group == node.group) {
        LinePoint(node);
        return;
    }
    selected->UnChoose();
    node.UnChoose();
    mChooseItem = nullptr;
}

void JCombinItemManager::LinePoint(JCombinItem& node) {
    auto* selected = static_cast<JCombinItem*>(mChooseItem.get());
    if (!selected) return;
    for (auto& a : selected->lines) {
        bool shared = false;
        // Empty references are left out, so two unset slots do not count as a shared line.
        for (auto& b : node.lines) shared = shared || (a.get() && a.get() == b.get());
        if (!shared) continue;
        a.get()->setActive(true);
        selected->LiningFunc();
        node.LiningFunc();
        break;
    }
    // Runs with or without a shared line: nodes of one group that share none lose their light and
    // stay unjoined.
    selected->UnChoose();
    node.UnChoose();
    mChooseItem = nullptr;
    JudgeFunc();
}

void JCombinItemManager::JudgeFunc() {
    // One unjoined node is enough to hold back the win; references that no longer resolve are
    // skipped.
    for (auto& ref : mChooseItemAry)
        if (auto* n = ref.get(); n && !n->IsChoosed()) return;
    Report("S_Win");
}

void JCombinItemManager::ResetAll() {
    if (auto* s = static_cast<JCombinItem*>(mChooseItem.get())) s->UnChoose();
    mChooseItem = nullptr;
    JChooseItemManager::ResetAll();
}

}  // namespace Tesk
