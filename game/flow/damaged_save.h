// A save file that cannot be read is never overwritten: it is moved aside as
// "NAME.damaged" (then "NAME.damaged.1", ... so earlier copies stay) and the
// game starts that save afresh.
#pragma once

#include <filesystem>
#include <string_view>

namespace Tesk {

// Moves the file aside and logs it; returns the new path (empty when the
// move failed, which is logged too).
std::filesystem::path SetAsideDamagedSave(std::string_view name, std::string_view why);

}  // namespace Tesk
