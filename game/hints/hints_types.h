// Registers the hint, coin and HUD types and fills the root's walkthrough and
// coin slots, the walkthrough feed and the panels' controllers.
#pragma once

namespace Tesk {
void registerHintsTypes();
// The root's slots alone (tests that build their own root).
void installHintsHooks();
}  // namespace Tesk
