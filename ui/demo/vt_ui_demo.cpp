/*
 * Gives each demo panel id a controller that outlives the scene: the static vector owns it, the
 * manager only points to it, and registered ids are skipped.
 */
#include "ui/demo/vt_ui_demo.h"

namespace Vantor {

void VTUIDemo::awake() {
    auto& mgr = VTUIMananger::SP();
    static std::vector<std::unique_ptr<VTUIDemoPanelCtrl>> ctrls;
    for (auto vo : {VTUIVo::Create(VTUIDemoIds::PanelA, "UIDemoPanelA", 0, false),
                    VTUIVo::Create(VTUIDemoIds::PanelB, "UIDemoPanelB", 5, false)}) {
        if (mgr.GetUICtrl(vo.UIID)) continue;
        ctrls.push_back(std::make_unique<VTUIDemoPanelCtrl>(vo));
        mgr.RegisterUICtrl(vo.UIID, ctrls.back().get());
    }
}

}  // namespace Vantor
