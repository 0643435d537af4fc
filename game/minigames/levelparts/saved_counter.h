// A counter kept in the level data (tiaoLCount13): shows one object per
// count and asks the machine to judge ("S_Judge") once all are shown.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tesk {

class Level13_KrJdt : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> gos;
    int mIndex = 0;

    void AddFunc();
    void ResetFunc();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;

private:
    void show();
    void store();
};

}  // namespace Tesk
