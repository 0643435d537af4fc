// Everything loads through the engine's own readers: scenes, prefabs and
// machine files. Whatever the engine reports while reading is a finding
// (unknown component or action types, missing resources and atlas keys,
// references that resolve to nothing, missing start states and targets).
#include "engine/core/log.h"
#include "engine/fsm/fsm_definition.h"
#include "tools/content-check/content_check.h"

namespace contentcheck {

namespace {

void checkScenes(Content& content, Report& report) {
    content.scenes(report);
}

void checkPrefabs(Content& content, Report& report) {
    content.prefabs(report);
}

// Machine files: any JSON document with "states" outside the tables; those a
// scene names are read again here, and repeated findings collapse.
void checkMachines(Content& content, Report& report) {
    for (auto& path : content.resources().list("", {".json"})) {
        if (path.rfind("Configs/", 0) == 0 || path.rfind("Scenes/", 0) == 0 ||
            path.rfind("Prefabs/", 0) == 0)
            continue;
        const eng::Json& doc = content.json(path, report);
        if (!doc.is_object() || !doc.contains("states")) continue;
        report.captureLog(path + ".json", [&] {
            eng::Resources own(content.root());
            own.load<eng::FsmDefinition>(path);
        });
    }
}

}  // namespace

void addLoadChecks(std::vector<Check>& out) {
    out.push_back(
        {"scenes", "every scene of the build list and of Scenes/ loads cleanly", checkScenes});
    out.push_back({"prefabs", "every prefab under Prefabs/ loads cleanly", checkPrefabs});
    out.push_back({"machines", "every machine file loads cleanly", checkMachines});
}

}  // namespace contentcheck
