// fsm-graph: writes the machines of a scene, a prefab or a machine file as
// Graphviz DOT.
//
//   fsm-graph [--content DIR] [-o FILE] Scenes/FsmDemo | dot -Tpng -o door.png
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>
#include "engine/core/content_dir.h"
#include "engine/core/json_asset.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene_io.h"
#include "engine/engine.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_dot.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: fsm-graph [--content DIR] [-o FILE] RESOURCE_PATH\n"
                 "  RESOURCE_PATH: a scene, prefab or machine file under the content folder, "
                 "without .json\n");
    return 2;
}

// Entries borrow the definition pointer instead of owning it, so the object tree passed in must
// outlive the list. A machine without a definition is skipped, and the label joins object path and
// machine name, as in "Door/Leaf [Main]".
void collect(const eng::Object& root, std::vector<eng::FsmGraphEntry>& out) {
    for (eng::Fsm* f : root.getAllInChildren<eng::Fsm>(true))
        if (f->definition())
            out.push_back({f->object().path() + " [" + f->name + "]", f->definition()});
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = eng::defaultContentDir(), output, path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last has no value to take, so it falls through to the dash test and ends
        // in the usage text, as does a second path.
        if ((a == "--content" || a == "-o") && i + 1 < argc)
            (a == "-o" ? output : content) = argv[++i];
        else if (!a.empty() && a[0] == '-')
            return usage();
        else if (path.empty())
            path = a;
        else
            return usage();
    }
    if (path.empty()) return usage();
    // Resource paths carry no extension, so "Scenes/FsmDemo.json" is cut to "Scenes/FsmDemo".
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);

    eng::registerEngineTypes();
    eng::Resources resources(content);
    auto doc = resources.load<eng::JsonAsset>(path);
    if (!doc) return 1;

    std::vector<eng::FsmGraphEntry> machines;
    // These owners sit outside the branches because the entries hold raw pointers into them until
    // the DOT text is built.
    eng::SceneFile scene;
    std::shared_ptr<eng::Prefab> prefab;
    std::shared_ptr<eng::FsmDefinition> single;
    // The top-level keys decide the kind: "objects" wins over "states", and everything else is
    // tried as a prefab.
    if (doc->json.is_object() && doc->json.contains("objects")) {
        if (!eng::readSceneFile(resources, path, scene)) return 1;
        for (auto& r : scene.roots) collect(*r, machines);
    } else if (doc->json.is_object() && doc->json.contains("states")) {
        single = resources.load<eng::FsmDefinition>(path);
        if (single) machines.push_back({path, single.get()});
    } else {
        prefab = resources.load<eng::Prefab>(path);
        if (!prefab || !prefab->root) return 1;
        collect(*prefab->root, machines);
    }
    // An empty list is no failure: the graph is still written and the exit code stays 0.
    if (machines.empty()) eng::log::warn(path, ": no state machines");

    const std::string dot = eng::fsmToDot(machines);
    if (output.empty()) {
        std::cout << dot;
        return 0;
    }
    std::ofstream file(output, std::ios::binary);
    file << dot;
    // A stream that failed to open stays failed, so this one test covers opening, writing and
    // flushing.
    if (!file.flush()) {
        std::fprintf(stderr, "fsm-graph: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
