#pragma once

namespace Tesk {
// The block placement's components (from tesk/register_types.cpp).
void registerBlockPlaceTypes();
}  // namespace Tesk
