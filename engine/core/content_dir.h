#pragma once

namespace eng {

// The content folder of the source checkout this build came from. It is
// compiled into one file only, so that the absolute path stays off every other
// command line and clones on one machine share compiled objects.
const char* defaultContentDir();

}  // namespace eng
