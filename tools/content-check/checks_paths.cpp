// Object paths that machines name: the `target` of an action and the
// `object` of an event target, from the machine's own object. The engine
// resolves them only when a state is entered, so they are walked here in the
// loaded tree. A path that leaves the file's tree ("../.." above a prefab's
// root, "/Root" naming no root of this file) may meet objects of other scenes
// at run time and is not judged.
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_click.h"
#include "engine/render/sprite.h"
#include "tools/content-check/content_check.h"

namespace contentcheck {

namespace {

// Unknown means the path leaves the loaded tree. Callers report only No, so an Unknown path gives
// no finding.
enum class Found { Yes, No, Unknown };

// Walks the path one part at a time from the given object, or from a root when it starts with a
// slash. The object left in out is the target only when the result is Yes; otherwise it may be
// null or still the starting object.
Found resolve(const eng::Object& from, std::string_view path, const LoadedTree& tree,
              const eng::Object** out = nullptr) {
    const eng::Object* dummy = nullptr;
    // at is another name for the caller's pointer, or for the local dummy when none was passed, so
    // each step of the walk is written straight to the result.
    const eng::Object*& at = out ? *out : dummy;
    at = &from;
    // An empty path and "self" both mean the starting object.
    if (path.empty() || path == "self") return Found::Yes;
    if (path.front() == '/') {
        path.remove_prefix(1);
        const size_t slash = path.find('/');
        // For "/Root/A/B" the slash is found at 4 once the leading one is gone: "Root" picks the
        // root and "A/B" is looked up below it. The first root of that name decides, and a failed
        // lookup there is No, not Unknown.
        for (auto& r : tree.roots)
            if (r->name() == path.substr(0, slash)) {
                at = slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
                return at ? Found::Yes : Found::No;
            }
        return Found::Unknown;
    }
    // "../Door/Lock" goes to the parent, then to its child Door, then to Lock. Empty parts and "."
    // stay in place, so "A//B" is walked like "A/B".
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part == "..") {
            at = at->parent();
            // Going above a root has to stop here, as the next step would use a null object.
            if (!at) return Found::Unknown;
        } else if (part != "." && !part.empty()) {
            at = at->findChild(part);
            if (!at) return Found::No;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return Found::Yes;
}

// With an empty name, any machine on the object will do; otherwise one must carry exactly that
// name.
bool hasMachine(const eng::Object& o, const std::string& name) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* f = dynamic_cast<const eng::Fsm*>(o.component(i));
            f && (name.empty() || f->name == name))
            return true;
    return false;
}

// Checks the machine as seen from its owner. The same machine file can pass on one object and fail
// on another, because relative paths start at the owner.
void checkActionPaths(const eng::Object& owner, const eng::Json& machine,
                      const std::string& machineName, const LoadedTree& tree, Report& report) {
    if (!machine.is_object() || !machine.contains("states") || !machine["states"].is_object())
        return;
    for (auto& [state, def] : machine["states"].items()) {
        if (!def.is_object() || !def.contains("actions") || !def["actions"].is_array()) continue;
        const eng::Json& actions = def["actions"];
        for (size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i].is_object()) continue;
            // Two shapes hold a path: a string under the name "target", and an object value under
            // any name that has a string member "object". Everything else in the action is
            // skipped.
            for (auto& [param, value] : actions[i].items()) {
                std::string path;
                if (value.is_string() && param == "target")
                    path = value.get<std::string>();
                else if (value.is_object() && value.contains("object") &&
                         value["object"].is_string())
                    path = value["object"].get<std::string>();
                else
                    continue;
                // Actions are counted from 1 in the message: the first one reads "action 1".
                const std::string place = owner.path() + ": Fsm '" + machineName + "': state '" +
                                          state + "' action " + std::to_string(i + 1) + "." + param;
                const eng::Object* target = nullptr;
                const Found found = resolve(owner, path, tree, &target);
                // The machine name is looked up only after a Yes, when target is known to be an
                // object. With an empty "object" the path resolves to the owner, so the named
                // machine must be on the owner itself.
                if (found == Found::No)
                    report.add(tree.file, place, "object path '" + path + "' resolves to nothing");
                else if (found == Found::Yes && value.is_object() && value.contains("fsm") &&
                         value["fsm"].is_string() &&
                         !hasMachine(*target, value["fsm"].get<std::string>()))
                    report.add(tree.file, place + ".fsm",
                               "'" + target->path() + "' has no machine named '" +
                                   value["fsm"].get<std::string>() + "'");
            }
        }
    }
}

void checkMachinePaths(Content& content, Report& report) {
    for (auto* trees : {&content.scenes(report), &content.prefabs(report)})
        for (auto& tree : *trees)
            forEachObject(tree, [&](const eng::Object& o) {
                for (size_t i = 0; i < o.componentCount(); ++i) {
                    auto* fsm = dynamic_cast<const eng::Fsm*>(o.component(i));
                    if (!fsm) continue;
                    // Unlike a check of the file alone, this runs for every object that names the
                    // machine file, since each is a new starting point for its paths.
                    const eng::Json& machine = fsm->machine.path.empty()
                                                   ? fsm->machine.inlineDoc()
                                                   : content.json(fsm->machine.path, report, false);
                    checkActionPaths(o, machine, fsm->name, tree, report);
                }
                // A click forwarder speaks to a machine on its own object.
                for (size_t i = 0; i < o.componentCount(); ++i)
                    if (auto* click = dynamic_cast<const eng::FsmClickForwarder*>(o.component(i));
                        click && !hasMachine(o, click->fsm))
                        report.add(tree.file, o.path() + ": FsmClickForwarder.fsm",
                                   click->fsm.empty()
                                       ? "no machine on this object"
                                       : "no machine named '" + click->fsm + "' on this object");
            });
}

// Checks the clips held by the animator itself and those in the states of its controller, against
// the object the animator sits on.
void checkClips(Content& content, Report& report) {
    // Shared by all scenes and prefabs: a sprite used by many clips is loaded once, and a failure
    // is reported under the first clip that names it.
    std::set<std::string> sprites;  // checked once each
    for (auto* trees : {&content.scenes(report), &content.prefabs(report)})
        for (auto& tree : *trees)
            forEachObject(tree, [&](const eng::Object& o) {
                auto* animator = o.get<eng::Animator>();
                if (!animator) return;
                // A copy of the list, so that the controller's clips can be appended without
                // changing the animator.
                std::vector<std::shared_ptr<eng::AnimationClip>> clips = animator->clips;
                if (animator->controller)
                    for (auto& layer : animator->controller->layers)
                        for (auto& state : layer.states) clips.push_back(state.clip);
                for (auto& clip : clips) {
                    // A state or a list slot may hold no clip; it is passed over without a
                    // finding.
                    if (!clip) continue;
                    for (size_t c = 0; c < clip->curves.size(); ++c) {
                        const auto& curve = clip->curves[c];
                        const std::string place = o.path() + ": Animator: clip '" + clip->name +
                                                  "' curves[" + std::to_string(c) + "]";
                        // Curve paths are looked up below the animator's object. An empty path is
                        // not looked up.
                        if (!curve.path.empty() && !o.find(curve.path))
                            report.add(tree.file, place + ".path",
                                       "object path '" + curve.path + "' resolves to nothing");
                        for (auto& sprite : curve.strings)
                            if (sprites.insert(sprite).second)
                                report.captureLog(clip->name + ".json", [&] {
                                    // The load runs inside captureLog so that what the engine logs
                                    // meanwhile is filed under this clip, beside the finding that
                                    // names the curve.
                                    if (!eng::render::loadSprite(content.resources(), sprite))
                                        report.add(clip->name + ".json",
                                                   "curves[" + std::to_string(c) + "]",
                                                   "sprite '" + sprite + "' could not be loaded",
                                                   sprite);
                                });
                    }
                }
            });
}

}  // namespace

void addPathChecks(std::vector<Check>& out) {
    out.push_back({"machine-paths",
                   "every object path a machine's action names exists from its object",
                   checkMachinePaths});
    // A separate entry from the machine paths: it reads animators only and needs nothing from the
    // check above.
    out.push_back({"clips", "every animation curve's object path and sprite exists", checkClips});
}

}  // namespace contentcheck
