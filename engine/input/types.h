// Registers the component types of input, physics and the input demo.
#pragma once

namespace eng {
void registerInputTypes();
}
