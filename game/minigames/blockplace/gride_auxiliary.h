// A row or column hint of the block placement: lights one marker per covered
// point of its line, and is satisfied once every marker is lit.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tesk {

class JIGrideAuxiliary;
using VerifyCountCallBack = std::function<bool(JIGrideAuxiliary&)>;

class JIGrideAuxiliary : public eng::Component {
public:
    bool isRow = false;                       // a row hint, else a column hint
    int index = 0;                            // which row or column
    VerifyCountCallBack verifyCountCallBack;  // set by the hint manager, kept while it lives

    virtual void InitFunc() {}
    virtual bool UpdateFunc(int count) = 0;
};

class JGrideAuxiliary : public JIGrideAuxiliary {
public:
    std::vector<eng::Ref<eng::Object>> objs;  // the markers
    bool UpdateFunc(int count) override;
};

}  // namespace Tesk
