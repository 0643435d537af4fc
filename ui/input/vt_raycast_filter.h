// Filters a scene object may carry to refuse pointer hits.
#pragma once

namespace Vantor {

class IVTRaycastFilter {
public:
    virtual ~IVTRaycastFilter() = default;
    // May this object be hit now.
    virtual bool IsRaycastValid() = 0;
};

// A drop target's flag: it accepts drops.
class IGameMask : public IVTRaycastFilter {
public:
    virtual void SetGameMask(bool value) = 0;
    virtual bool GetGameMask() = 0;
};

}  // namespace Vantor
