#include "game/hints/j_skip_game_com.h"

#include <string>

#include "engine/core/object.h"
#include "game/flow/kl_config.h"
#include "game/hints/j_coin_manager.h"

namespace Tesk {

void JSkipGameCom::awake() {
    if (auto* button = object().get<TeskScaleSprite>())
        button->onClick.AddListener([this] { OnSkip(); });
}

void JSkipGameCom::OnSkip() {
    // The purchase holds the target weakly: a skip confirmed after the
    // mini-game went is neither given nor charged.
    eng::Ref<eng::Object> target = go;
    JCoinManager::Request(
        KLConfig::Get().mSkipGameCoins, TipType::AD2SkipGame,
        [target] {
            if (eng::Object* o = target.get()) o->sendMessage("SetState", std::string("S_Win"));
        },
        [target] { return target.get() != nullptr; });
}

}  // namespace Tesk
