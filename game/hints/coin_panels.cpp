/*
 * Runs the coin and video panels. Each controller subscribes to its request event when it is
 * constructed, builds its text from the event's arguments and writes it both on the event and on
 * showing, so either may come first. A spend or a video for a hint ends in the callback the
 * request brought, while a video for coins ends in JCoinManager::RewardVideo. The destructors must
 * unsubscribe, because the event bus holds plain pointers to the controllers.
 */
#include "game/hints/coin_panels.h"

#include "framework/events/vt_event_manager.h"
#include "game/flow/kl_config.h"
#include "game/flow/lang_utils.h"
#include "game/flow/platform_facades.h"
#include "game/hints/coin_texts.h"
#include "game/hints/hints_common.h"

namespace Tesk {

namespace {
// Registers a member function as the handler of `tag`. The controller is also passed as the owner,
// the key by which leave() later removes its handlers.
template <class Ctrl>
void subscribe(Ctrl* ctrl, const char* tag,
               void (Ctrl::*fn)(const std::string&, const Vantor::VTEventArgs&)) {
    Vantor::VTEventManager::SP().AddEvent(
        tag, [ctrl, fn](const std::string& t, const Vantor::VTEventArgs& a) { (ctrl->*fn)(t, a); },
        ctrl);
}
// The handlers hold a raw `ctrl`, so a controller that subscribed has to come through here before
// it is gone. The view may never have been made, hence the check.
template <class Ctrl>
void leave(Ctrl* ctrl) {
    if (auto* v = ctrl->View()) v->CtrlDestroy();
    Vantor::VTEventManager::SP().RemoveAllEvent(ctrl);
}
// Every number other than AD2SkipGame's is read as a request for an answer.
TipType tipType(const Vantor::VTEventArgs& args, size_t i) {
    return args.GetInt(i) == static_cast<int>(TipType::AD2SkipGame) ? TipType::AD2SkipGame
                                                                    : TipType::AD2Answer;
}
}  // namespace

// ---- spend confirmation ----

TipUseCoinPanelCtrl::TipUseCoinPanelCtrl(Vantor::VTUIVo vo) : VTUICtrlTemplate(std::move(vo)) {
    // Subscribed here, not when the view is made: the request follows the show
    // at once and must find the controller listening either way.
    subscribe(this, CoinEvents::E_TipUseCoin, &TipUseCoinPanelCtrl::TipUseCoinFunc);
}
TipUseCoinPanelCtrl::~TipUseCoinPanelCtrl() {
    leave(this);
}

void TipUseCoinPanelCtrl::created() {
    TipUseCoinPanel* v = View();
    hints::bind(v->closeBtn, [this] { clickCloseUI(); });
    hints::bind(v->noBtn, [this] { clickCloseUI(); });
    hints::bind(v->yesBtn, [this] { Confirm(); });
}

// Writes the text again because the request may have come before there was a view to write to.
void TipUseCoinPanelCtrl::showed() {
    if (auto* v = View()) hints::setText(v->desTxt, m_text);
}

void TipUseCoinPanelCtrl::hided() {
    mCallBack = nullptr;
}

void TipUseCoinPanelCtrl::TipUseCoinFunc(const std::string&, const Vantor::VTEventArgs& args) {
    const int price = args.GetInt(0);
    Vantor::VTCallback cb;
    args.TryGet(1, cb);
    // The request's own purchase or none: never one left from an older request.
    mCallBack = std::move(cb);
    // The number shown is the price this purchase will take.
    m_text = coin_texts::UseCoins(tipType(args, 2), price, KLHelpUtils::SystemLanguage());
    if (auto* v = View()) hints::setText(v->desTxt, m_text);
}

// The purchase is moved out before closing, since hided() clears mCallBack. It runs last, so a
// panel or a new request that it starts is not undone by this close. The member is reset by hand
// rather than trusting what a move leaves behind.
void TipUseCoinPanelCtrl::Confirm() {
    Vantor::VTCallback run = std::move(mCallBack);
    mCallBack = nullptr;
    clickCloseUI();
    if (run) run();
}

// ---- video for coins ----

TipADCoinsPanelCtrl::TipADCoinsPanelCtrl(Vantor::VTUIVo vo) : VTUICtrlTemplate(std::move(vo)) {
    subscribe(this, CoinEvents::E_TipAdCoinsType, &TipADCoinsPanelCtrl::TipAdCoinsTypeFunc);
}
TipADCoinsPanelCtrl::~TipADCoinsPanelCtrl() {
    leave(this);
}

void TipADCoinsPanelCtrl::created() {
    TipADCoinsPanel* v = View();
    hints::bind(v->noBtn, [this] { clickCloseUI(); });
    hints::bind(v->yesBtn, [this] { Watch(); });
}

void TipADCoinsPanelCtrl::showed() {
    if (auto* v = View()) hints::setText(v->desTxt, m_text);
}

void TipADCoinsPanelCtrl::TipAdCoinsTypeFunc(const std::string&, const Vantor::VTEventArgs& args) {
    // Kinds other than NotEnough get the plain offer wording.
    const auto kind = args.GetInt(0) == static_cast<int>(TipAdCoinsType::NotEnough)
                          ? TipAdCoinsType::NotEnough
                          : TipAdCoinsType::Accumulate;
    m_text =
        coin_texts::VideoForCoins(kind, KLConfig::Get().mVedioCoins, KLHelpUtils::SystemLanguage());
    if (auto* v = View()) hints::setText(v->desTxt, m_text);
}

void TipADCoinsPanelCtrl::Watch() {
    // The callback captures nothing of the panel, so the reward is still paid although the panel
    // closes right after the video is asked for.
    AdsUtils::ShowRewardedVideo([](bool ok) {
        if (ok) JCoinManager::RewardVideo();
    });
    clickCloseUI();
}

// ---- video for a hint ----

TipADPanelCtrl::TipADPanelCtrl(Vantor::VTUIVo vo) : VTUICtrlTemplate(std::move(vo)) {
    subscribe(this, CoinEvents::E_UpdateADCallBack, &TipADPanelCtrl::UpdateADCallBackFunc);
}
TipADPanelCtrl::~TipADPanelCtrl() {
    leave(this);
}

void TipADPanelCtrl::created() {
    TipADPanel* v = View();
    hints::bind(v->closeBtn, [this] { clickCloseUI(); });
    hints::bind(v->noBtn, [this] { clickCloseUI(); });
    hints::bind(v->yesBtn, [this] { Watch(); });
}

void TipADPanelCtrl::showed() {
    if (auto* v = View()) hints::setText(v->desTxt, m_text);
}

void TipADPanelCtrl::hided() {
    mCallBack = nullptr;
}

// The arguments are the callback and the type, in that order; no price is involved.
void TipADPanelCtrl::UpdateADCallBackFunc(const std::string&, const Vantor::VTEventArgs& args) {
    Vantor::VTCallback cb;
    args.TryGet(0, cb);
    mCallBack = std::move(cb);
    m_text = coin_texts::VideoForHint(tipType(args, 1), KLHelpUtils::SystemLanguage());
    if (auto* v = View()) hints::setText(v->desTxt, m_text);
}

// Unlike the video for coins, the panel stays open until the video succeeds. After a failed one
// the callback is still held and the player can press yes again.
void TipADPanelCtrl::Watch() {
    std::weak_ptr<TipADPanelCtrl*> self = m_self;
    AdsUtils::ShowRewardedVideo([self](bool ok) {
        // A successful lock means the controller still exists: the shared pointer holds its
        // address and is not what keeps it alive.
        auto alive = self.lock();
        if (!ok || !alive) return;
        TipADPanelCtrl* ctrl = *alive;
        Vantor::VTCallback run = std::move(ctrl->mCallBack);
        ctrl->mCallBack = nullptr;
        ctrl->clickCloseUI();
        if (run) run();
    });
}

// ---- video offer button ----

void ShopItem::onPointerClick(eng::PointerEventData&) {
    // Nothing of the button is captured, so it may be gone by the time the video ends.
    AdsUtils::ShowRewardedVideo([](bool ok) {
        if (ok) JCoinManager::RewardVideo();
    });
}

}  // namespace Tesk
