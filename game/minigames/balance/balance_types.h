#pragma once

namespace Tesk {
// The balance's components and machine actions (from tesk/register_types.cpp).
void registerBalanceTypes();
}  // namespace Tesk
