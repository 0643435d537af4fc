// Who a bus registration or a scheduler item belongs to.
//
// An owner that can be destroyed while the bus or the scheduler lives (scene
// components, objects, panels, managers) passes itself as an eng::Trackable:
// the key then carries that object's life token, so another object made later
// at the same address is a different owner, and callbacks of a dead owner
// never run even when it forgot to remove them. A plain address is only for
// an owner that outlives the bus and the scheduler (process-long statics).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/ref.h"

namespace Vantor {

class VTTarget {
public:
    VTTarget() = default;
    VTTarget(std::nullptr_t) {}
    VTTarget(const eng::Trackable* owner)
        : addr_(owner),
          life_(owner ? owner->lifeToken() : std::weak_ptr<void>()),
          tracked_(owner != nullptr) {}
    VTTarget(const void* owner) : addr_(owner) {}

    const void* address() const { return addr_; }
    // False once a tracked owner is destroyed; a plain address is always alive.
    bool alive() const { return !tracked_ || !life_.expired(); }
    bool tracked() const { return tracked_; }
    // The token the owner had when this key was made (empty for a plain address).
    const std::weak_ptr<void>& life() const { return life_; }

    friend bool operator==(const VTTarget& a, const VTTarget& b) {
        if (a.addr_ != b.addr_ || a.tracked_ != b.tracked_) return false;
        return !a.tracked_ || (!a.life_.owner_before(b.life_) && !b.life_.owner_before(a.life_));
    }

private:
    const void* addr_ = nullptr;
    std::weak_ptr<void> life_;
    bool tracked_ = false;
};

// Keys of the same address share a bucket; equality tells the owners apart.
struct VTTargetHash {
    size_t operator()(const VTTarget& t) const { return std::hash<const void*>{}(t.address()); }
};

}  // namespace Vantor
