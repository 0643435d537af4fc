// The hints of a block placement: counts the covered points of every row and
// column and, once every hint is satisfied, switches the machine on its own
// object to "S_Win" once, when a placement completes them (a layout brought
// back complete from the save does not report again).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tesk {

class JIGrideAuxiliary;

class JIGrideAuxiliaryManager : public eng::Component {
public:
    std::vector<eng::Ref<JIGrideAuxiliary>> mGrideArray;

    static JIGrideAuxiliaryManager* Instance();

    // Collects the hints and listens to the grid; the grid calls it as it
    // starts, before it loads the saved blocks.
    virtual void InitFunc();
    virtual void InitItems();
    virtual void UpdateItems() {}

protected:
    void awake() override;
    void onDestroy() override;
    bool initialised_ = false;
};

class JGrideAuxiliaryManager : public JIGrideAuxiliaryManager {
public:
    std::vector<int> lineArray;  // covered points per column
    std::vector<int> rowArray;   // covered points per row

    void InitItems() override;
    void LayoutUpdateCallBack(const std::vector<std::vector<int>>& layout);
    bool VerifyCount(JIGrideAuxiliary& hint);
    bool Reported() const { return reported_; }

private:
    bool reported_ = false;
};

}  // namespace Tesk
