#include "game/flow/launch.h"

#include <map>

#include "audio/vt_audio_clips.h"
#include "audio/vt_audio_manager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "framework/director/loom.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_execute_mgr.h"
#include "game/flow/j_back_key.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_config.h"
#include "game/flow/level_manager.h"
#include "game/flow/platform_facades.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {
std::map<int, Launch::CtrlFactory>& ctrlFactories() {
    static std::map<int, Launch::CtrlFactory> factories;
    return factories;
}

// The panel controllers. Made at start-up, after the event bus, so at exit
// they go before it (they unsubscribe as they go); the director, and with it
// Launch, outlives both.
struct CtrlStore {
    std::vector<std::pair<int, std::unique_ptr<Vantor::VTUIBaseCtrl>>> ctrls;
    static inline bool gone = false;
    ~CtrlStore() {
        ctrls.clear();
        gone = true;
    }
};
CtrlStore& ctrlStore() {
    static CtrlStore store;
    return store;
}
}  // namespace

void Launch::SetPanelCtrl(int uiid, CtrlFactory factory) {
    ctrlFactories()[uiid] = std::move(factory);
}

const std::vector<int>& Launch::PanelOrder() {
    using Vantor::KLUIConfig;
    static const std::vector<int> order{
        KLUIConfig::GameUI,          KLUIConfig::BagPanel,    KLUIConfig::SetUpPanel,
        KLUIConfig::AnswerPanel,     KLUIConfig::DialogPanel, KLUIConfig::GuidePanel,
        KLUIConfig::TipADPanel,      KLUIConfig::PopUpPanel,  KLUIConfig::TipUseCoinsPanel,
        KLUIConfig::TipADCoinsPanel, KLUIConfig::JGuidePanel};
    return order;
}

const std::string& Launch::Key() {
    return KLConfig::Get().mPluginKey;
}

Launch::~Launch() {
    Vantor::VTDirector::EscapeButtonMethod -=
        Vantor::EscapeButtonHandle::Bind<&JBackKey::OnBack>(&JBackKey::SP());
    if (CtrlStore::gone) return;
    auto& ctrls = ctrlStore().ctrls;
    for (auto& [id, ctrl] : ctrls)
        if (Vantor::VTUIMananger::SP().GetUICtrl(id) == ctrl.get())
            Vantor::VTUIMananger::SP().RemoveUICtrl(id);
    ctrls.clear();
}

void Launch::StartUp() {
    if (auto* input = eng::Input::current()) input->multiTouchEnabled = false;
    Vantor::UIConfig::Init();
    _initUI();
    _initKelvra();
    AddCustomCom();
    // The back key closes, goes back, and on the title asks to quit (the
    // plug-in's exit where there is one).
    Vantor::VTDirector::EscapeButtonMethod +=
        Vantor::EscapeButtonHandle::Bind<&JBackKey::OnBack>(&JBackKey::SP());
}

void Launch::_initUI() {
    for (int id : PanelOrder()) {
        auto it = ctrlFactories().find(id);
        if (it == ctrlFactories().end() || !it->second) continue;
        auto ctrl = it->second();
        if (!ctrl) continue;
        Vantor::VTUIMananger::SP().RegisterUICtrl(id, ctrl.get());
        ctrlStore().ctrls.emplace_back(id, std::move(ctrl));
    }
}

void Launch::_initKelvra() {
    // The plug-in's callbacks (and pool jobs) come back on other threads and
    // reach game state only through Loom, so it runs before the bridge starts.
    Vantor::Loom::Initialize();
    KLPluginBridge::SP().Init(Key());
    LevelManager::SP().Init();
    if (initDragManager) initDragManager();
    Vantor::VTExecuteMgr::SP().Init(KLExecuteTag::TagMaxNum);
    if (initDialogManager) initDialogManager();
    _initRes();
    _initChannel();
    Vantor::VTAudioManager::SP().PlayMusic(
        Vantor::VTAudioClips::UnderAudioRoot(KLConfig::Get().mBGMusic), true);
}

void Launch::_initRes() {
    KLAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas");
}

void Launch::_initChannel() {
    if (initChannel) initChannel("Configs/ChannelPlatformCfg");
}

void Launch::AddCustomCom() {
    auto* d = Vantor::VTDirector::SP();
    if (!d || !d->Root()) return;
    eng::Object& go = d->Root()->object();
    if (!go.get<JGloamGame>()) go.add<JGloamGame>();
}

void registerLaunch() {
    Vantor::VTLaunchRegistry::Register<Launch>("Tesk", "Launch");
}

}  // namespace Tesk
