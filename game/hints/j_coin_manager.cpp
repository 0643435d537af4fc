/*
 * Coins are spent in two stages: an ask decides which panel to open, and a callback carried with
 * the ask takes the coins later. Request() packs price, callback and type into E_TryUseCoins;
 * TryUseCoinsFunc() checks the purse and hands the same arguments on to the confirmation. Nothing
 * is charged until the callback reaches Spend(). The balance lives in the save manager, and
 * E_UpdateCoinsUI announces changes to it.
 */
#include "game/hints/j_coin_manager.h"

#include "engine/core/log.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_config.h"
#include "game/hints/hints_common.h"
#include "game/rooms/rooms_common.h"
#include "game/story/pop_up_panel.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

JCoinManager::JCoinManager(JGloamGame* root) : JManagerBase(root) {
    auto& bus = Vantor::VTEventManager::SP();
    bus.AddEvent(
        CoinEvents::E_TryUseCoins,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { TryUseCoinsFunc(t, a); },
        this);
    bus.AddEvent(
        CoinEvents::E_ChangeCoins,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { ChangCoinFunc(t, a); }, this);
}

JCoinManager::~JCoinManager() {
    // Both handlers capture `this`, so they must leave the bus before the object goes; `this` is
    // also the owner they were added under.
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

void JCoinManager::TryUseCoinsFunc(const std::string&, const Vantor::VTEventArgs& args) {
    // A missing price reads as -1 and is refused below, while a price of 0 still goes to the purse
    // check.
    const int price = args.GetInt(0, -1);
    JGameSaveDataManager* s = hints::save();
    if (!s) return;
    if (price < 0) {
        eng::log::warn("E_TryUseCoins: refused the price ", price);
        return;
    }
    if (s->IsEnoughCoins(price)) {
        hints::showPanel(Vantor::KLUIConfig::TipUseCoinsPanel);
        rooms::fire(CoinEvents::E_TipUseCoin, args);
        return;
    }
    hints::showPanel(Vantor::KLUIConfig::TipADCoinsPanel);
    rooms::fire(CoinEvents::E_TipAdCoinsType, {static_cast<int>(TipAdCoinsType::NotEnough)});
}

void JCoinManager::ChangCoinFunc(const std::string&, const Vantor::VTEventArgs& args) {
    const int count = args.GetInt(0);
    const bool isAdd = args.GetBool(1);
    // A negative count would turn a spend into a gift and the other way round.
    if (count < 0) {
        eng::log::warn("E_ChangeCoins: refused the count ", count);
        return;
    }
    if (JGameSaveDataManager* s = hints::save()) s->UpdateCoins(count, isAdd);
    rooms::fire(CoinEvents::E_UpdateCoinsUI);
}

bool JCoinManager::Spend(int price) {
    JGameSaveDataManager* s = hints::save();
    // On false the UI event is not fired, and the caller must not deliver.
    if (!s || price < 0 || !s->UpdateCoins(price, false)) return false;
    rooms::fire(CoinEvents::E_UpdateCoinsUI);
    return true;
}

void JCoinManager::RewardVideo() {
    const int coins = KLConfig::Get().mVedioCoins;
    rooms::fire(CoinEvents::E_ChangeCoins, {coins, true});
    if (JGloamGame* g = JGloamGame::Instance()) PopUpPanelCtrl::Show(g->GetCoinPop(coins));
}

Vantor::VTCallback JCoinManager::MakePurchase(int price, std::function<void()> deliver,
                                              std::function<bool()> wanted) {
    // The purse can change between the ask and the confirmation, so the price is tested again
    // here. With a price of 30 and a purse that fell from 50 to 20 meanwhile, Spend() fails and
    // `deliver` is not run. `wanted` comes first because coins taken are not given back here.
    return [price, deliver = std::move(deliver), wanted = std::move(wanted)] {
        if (wanted && !wanted()) return;
        if (!Spend(price)) {
            eng::log::warn("purchase: the purse no longer holds ", price, " coins; nothing given");
            return;
        }
        if (deliver) deliver();
    };
}

void JCoinManager::Request(int price, TipType type, std::function<void()> deliver,
                           std::function<bool()> wanted) {
    rooms::fire(CoinEvents::E_TryUseCoins,
                {price, MakePurchase(price, std::move(deliver), std::move(wanted)),
                 static_cast<int>(type)});
    rooms::fire(CoinEvents::E_UnSelectBagItem);
}

}  // namespace Tesk
