#pragma once

namespace Tesk {

// The guides' types, actions and panel controllers (from tesk/register_types.cpp);
// the replay check `guide`.
void registerGuideTypes();

}  // namespace Tesk
