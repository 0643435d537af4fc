// The start-up class the director runs once: panels, services, the level
// manager, the item atlas, the music and the game root.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/director/vt_launch_app.h"

namespace Vantor {
class VTUIBaseCtrl;
}

namespace Tesk {

// The tag of the execute manager the progress save is deferred through.
struct KLExecuteTag {
    static constexpr int SaveUserData = 0;
    static constexpr int TagMaxNum = 1;
};

class Launch : public Vantor::VTLaunchApp {
public:
    using CtrlFactory = std::function<std::unique_ptr<Vantor::VTUIBaseCtrl>()>;
    // The layers that own panels give their controllers here before start-up;
    // a panel without one stays without a controller (requests for it do
    // nothing).
    static void SetPanelCtrl(int uiid, CtrlFactory factory);
    // Start-up steps of other layers (drag, dialogs, channels); skipped when empty.
    static inline std::function<void()> initDragManager;
    static inline std::function<void()> initDialogManager;
    static inline std::function<void(const char* table)> initChannel;

    // The order of the panel controllers.
    static const std::vector<int>& PanelOrder();
    // The plug-in's start-up key, from the settings (KLConfig.mPluginKey).
    static const std::string& Key();

    ~Launch() override;
    void StartUp() override;

private:
    void _initUI();
    void _initKelvra();
    void _initRes();
    void _initChannel();
    void AddCustomCom();
};

// Puts Launch in the director's launch registry under the configured names.
void registerLaunch();

}  // namespace Tesk
