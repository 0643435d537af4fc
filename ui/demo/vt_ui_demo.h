// The UI demo scene: two demo panels registered with the manager, opened and
// closed by scene buttons through the panel requests.
#pragma once

#include <memory>
#include <vector>

#include "ui/manager/vt_ui.h"

namespace Vantor {

// Ids of the demo panels, clear of the game's table.
struct VTUIDemoIds {
    static constexpr int PanelA = 101;  // template "UIDemoPanelA", order 0
    static constexpr int PanelB = 102;  // template "UIDemoPanelB", order 5
};

class VTUIDemoPanelView : public VTUIBaseView {};

class VTUIDemoPanelCtrl : public VTUICtrlTemplate<VTUIDemoPanelView> {
public:
    using VTUICtrlTemplate::VTUICtrlTemplate;
    int createdCount = 0, showedCount = 0, hidedCount = 0, destoryedCount = 0;
    void created() override { ++createdCount; }
    void showed() override { ++showedCount; }
    void hided() override { ++hidedCount; }
    void destoryed() override { ++destoryedCount; }
};

// Registers the demo panels once per process (the controllers live on).
class VTUIDemo : public eng::Component {
protected:
    void awake() override;
};

}  // namespace Vantor
