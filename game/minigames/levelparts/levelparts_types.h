#pragma once

namespace Tesk {
// The level puzzle parts (from tesk/register_types.cpp). The level flags
// (SetAnswer5, GetAsnwer5, SetBs12_Count, GetBs12_Count) are the rooms
// layer's level-attribute actions.
void registerLevelPartsTypes();
}  // namespace Tesk
