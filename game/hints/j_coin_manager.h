// The coin purse's one door: every purchase asks here ("E_TryUseCoins"),
// which opens the spend confirmation when the purse holds the price and the
// watch-a-video offer when it does not. Coins change only through here.
#pragma once

#include <functional>
#include <string>

#include "framework/events/vt_box.h"
#include "game/flow/j_manager_base.h"

namespace Tesk {

// What a price pays for.
enum class TipType : int { AD2Answer = 0, AD2SkipGame = 1 };
// The wording of the video-for-coins panel.
enum class TipAdCoinsType : int { NotEnough = 0, Accumulate = 1 };

struct CoinEvents {
    static constexpr const char* E_TryUseCoins = "E_TryUseCoins";
    static constexpr const char* E_ChangeCoins = "E_ChangeCoins";
    static constexpr const char* E_UpdateCoinsUI = "E_UpdateCoinsUI";
    static constexpr const char* E_TipUseCoin = "E_TipUseCoin";
    static constexpr const char* E_TipAdCoinsType = "E_TipAdCoinsType";
    static constexpr const char* E_UpdateADCallBack = "E_UpdateADCallBack";
    static constexpr const char* E_UnSelectBagItem = "E_UnSelectBagItem";
};

class JCoinManager : public JManagerBase {
public:
    explicit JCoinManager(JGloamGame* root);
    ~JCoinManager() override;

    // "E_TryUseCoins" [int price, callback, int TipType].
    void TryUseCoinsFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    // "E_ChangeCoins" [int count >= 0, bool isAdd].
    void ChangCoinFunc(const std::string& tag, const Vantor::VTEventArgs& args);

    // Takes `price` coins; false (and nothing taken) when the purse is short.
    static bool Spend(int price);
    // A finished rewarded video: the coins, the counter and the coin notice.
    static void RewardVideo();
    // A purchase for "E_TryUseCoins": it takes `price` and only then runs
    // `deliver`, so the service never comes without its coins. When
    // `wanted` says the service is gone by then, nothing is taken.
    static Vantor::VTCallback MakePurchase(int price, std::function<void()> deliver,
                                           std::function<bool()> wanted = {});
    // Fires "E_TryUseCoins" for `deliver` at `price`, then "E_UnSelectBagItem".
    static void Request(int price, TipType type, std::function<void()> deliver,
                        std::function<bool()> wanted = {});
};

}  // namespace Tesk
