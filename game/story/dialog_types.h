// The dialog layer's types, actions and start-up step.
#pragma once

namespace Tesk {

// Registers the dialog panel, actions and components, and gives the start-up
// its dialog step (the manager's subscription and the panel's controller).
void registerDialogTypes();

}  // namespace Tesk
