// Deep copies of object trees.
#pragma once

#include <memory>

#include "engine/core/object.h"

namespace eng {

// A detached copy of `original` with its components (registered types only:
// their registered fields are copied). References into the copied tree are
// remapped to the copies; references outside it are kept.
std::unique_ptr<Object> cloneTree(const Object& original);

}  // namespace eng
