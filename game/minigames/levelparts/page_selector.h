// Pages turned with two arrows: only the current page shows; the left arrow
// hides on the first page, the right arrow on the last.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tesk {

class Level_JlcStageCount : public eng::Component {
public:
    int mIndex = 0;
    eng::Ref<eng::Object> leftObj, rightObj;
    std::vector<eng::Ref<eng::Object>> mGos;

    void AddCount();
    void ReduceCount();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void onEnable() override;

private:
    void show();
};

}  // namespace Tesk
