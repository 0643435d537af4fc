// The item-change interfaces: what a component answers when a puzzle part
// moves, fades, turns or scales the item it sits on.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace Tesk {

class JItemMove {
public:
    virtual ~JItemMove() = default;
    virtual void ItemMove(eng::Vec3 pos) = 0;
};

class JItemFade {
public:
    virtual ~JItemFade() = default;
    virtual void ItemFade(float alpha) = 0;
};

class JItemRotate {
public:
    virtual ~JItemRotate() = default;
    virtual void ItemRotate(float angle) = 0;
};

class JItemScale {
public:
    virtual ~JItemScale() = default;
    virtual void ItemScale(float scale) = 0;
};

class JItemChangeBase {
public:
    virtual ~JItemChangeBase() = default;
    virtual void BeginChange() = 0;
    virtual void EndChange(eng::Object* by) = 0;
    virtual void ResetSelf() = 0;
    virtual void SetTimeScale(float scale) = 0;
};

}  // namespace Tesk
