/*
 * Builds the one list of checks on the first call and hands out the same list afterwards; the
 * order of the add calls is the order of entries.
 */
#include "tools/content-check/content_check.h"

namespace contentcheck {

const std::vector<Check>& allChecks() {
    static const std::vector<Check> checks = [] {
        std::vector<Check> out;
        addLoadChecks(out);
        addTableChecks(out);
        addTextChecks(out);
        addPathChecks(out);
        addTargetChecks(out);
        addSceneChecks(out);
        addHintChecks(out);
        addPuzzleChecks(out);
        addMachineChecks(out);
        addDragPuzzleChecks(out);
        return out;
    }();
    return checks;
}

}  // namespace contentcheck
