// One block of storage handed out twice, as an allocator does with a freed
// block: the second owner is made at exactly the first one's address, with no
// help from (or dependence on) the sanitizer's quarantine.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "engine/core/ref.h"

namespace frameworktest {

// Owners of two different kinds, the way a pooled piece and a pop-up would be.
struct OldOwner : eng::Trackable {};
struct NewOwner : eng::Trackable {};

class ReusedAddress {
public:
    template <class T, class... A>
    T* make(A&&... args) {
        static_assert(sizeof(T) <= sizeof(bytes_) && alignof(T) <= alignof(std::max_align_t));
        end();
        T* t = new (bytes_) T(std::forward<A>(args)...);
        end_ = [](void* p) { static_cast<T*>(p)->~T(); };
        return t;
    }
    // Destroys the owner living here, if any.
    void end() {
        if (end_) end_(bytes_);
        end_ = nullptr;
    }
    const void* address() const { return bytes_; }
    ~ReusedAddress() { end(); }

private:
    alignas(std::max_align_t) unsigned char bytes_[64];
    void (*end_)(void*) = nullptr;
};

}  // namespace frameworktest
