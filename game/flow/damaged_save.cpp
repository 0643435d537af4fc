/*
 * Renames an unreadable save to a free name in the same folder and reports the outcome through the
 * log and the returned path.
 */
#include "game/flow/damaged_save.h"

#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "framework/storage/vt_save_data.h"

namespace Tesk {

std::filesystem::path SetAsideDamagedSave(std::string_view name, std::string_view why) {
    namespace fs = std::filesystem;
    const fs::path file = Vantor::VTSaveData::SP().PathOf(name);
    const std::string base = file.string() + ".damaged";
    fs::path target = base;
    std::error_code ec;
    // With NAME.damaged and NAME.damaged.1 taken, this stops at NAME.damaged.2, since a rename can
    // replace an existing file. An error from exists gives false and ends the search.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "." + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        eng::log::error("Save ", name, " cannot be read (", why, ") and could not be set aside as ",
                        target.string(), ": ", ec.message(), "; a new save starts");
        return {};
    }
    eng::log::error("Save ", name, " cannot be read (", why, "); kept as ", target.string(),
                    " and a new save starts");
    return target;
}

}  // namespace Tesk
