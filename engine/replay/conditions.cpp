/*
 * Turns the name and JSON arguments of an expectation into a check that can be run against the
 * world again and again. A factory reads its arguments once and returns a lambda holding copies of
 * them. The lambda looks its object or scene up afresh at each call, so it holds no pointer that
 * could go stale between frames, and answers with a verdict and a sentence saying what it found. A
 * registry maps names to factories; the replay runner passes find to the script reader and later
 * runs the finished conditions from its expect steps.
 */
#include "engine/replay/conditions.h"

#include <cstdio>
#include <map>

#include "engine/core/world.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_report.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/replay/replay_runner.h"

namespace eng::replay_conditions {
namespace {

// Keeps textArg's default of required = true. An optional text, such as the keyword of drawnWith,
// goes to textArg directly instead.
std::string text(const Json& args, const char* key, std::string& error) {
    return textArg(args, key, error);
}

bool flag(const Json& args, const char* key, bool fallback, std::string& error) {
    return flagArg(args, key, fallback, error);
}

// Prints x and y to three significant digits, so 1.23456 reads 1.23. z is left out because
// objectNear ignores it too.
std::string fmt(Vec3 v) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.3g, %.3g)", v.x, v.y);
    return b;
}

Condition objectActive(const Json& args, std::string& error) {
    const std::string path = text(args, "path", error);
    const bool want = flag(args, "active", true, error);
    if (!error.empty()) return {};
    return [path, want](World& w) -> ConditionResult {
        Object* o = findAny(w, path);
        // findAny also returns inactive objects, so absent and inactive are told apart here. A
        // missing object fails even when the script asks for active = false.
        if (!o) return {false, "no object '" + path + "'"};
        const bool is = o->activeInHierarchy();
        return {is == want, path + (is ? " is active" : " is inactive")};
    };
}

Condition objectExists(const Json& args, std::string& error) {
    const std::string path = text(args, "path", error);
    const bool want = flag(args, "exists", true, error);
    if (!error.empty()) return {};
    return [path, want](World& w) -> ConditionResult {
        Object* o = findAny(w, path);
        // An object waiting to be destroyed can still be found by path, so it is counted as gone
        // already. Here absence is an ordinary answer, and it passes when exists is false.
        const bool is = o && !o->pendingDestroy();
        return {is == want, path + (is ? " exists" : " does not exist")};
    };
}

Condition objectNear(const Json& args, std::string& error) {
    const std::string path = text(args, "path", error);
    if (!error.empty()) return {};
    float tolerance = 0.05f;
    if (args.contains("tolerance")) {
        // The type is tested first because get<float> throws on a value that is not a number.
        if (!args["tolerance"].is_number() || args["tolerance"].get<float>() < 0) {
            error = "\"tolerance\" must be a number of world units, not negative";
            return {};
        }
        tolerance = args["tolerance"].get<float>();
    }
    std::string other;
    Vec2 fixed;
    // A text "near" wins over "position" when both are given. Elements of "position" after the
    // second are ignored.
    if (args.contains("near") && args["near"].is_string()) {
        other = args["near"].get<std::string>();
    } else if (args.contains("position") && args["position"].is_array() &&
               args["position"].size() >= 2 && args["position"][0].is_number() &&
               args["position"][1].is_number()) {
        fixed = {args["position"][0].get<float>(), args["position"][1].get<float>()};
    } else {
        error = "needs \"position\": [x, y] or \"near\": \"Other/Path\"";
        return {};
    }
    return [=](World& w) -> ConditionResult {
        Object* o = findAny(w, path);
        if (!o) return {false, "no object '" + path + "'"};
        Vec3 goal{fixed.x, fixed.y, 0};
        // The other object's position is read at each check, so the goal follows it if it moves.
        if (!other.empty()) {
            Object* t = findAny(w, other);
            if (!t) return {false, "no object '" + other + "'"};
            goal = t->transform().position();
        }
        const Vec3 at = o->transform().position();
        // Only the distance in the plane counts, and the limit itself passes: at (2, 0.04) with
        // the goal (2, 0), d is 0.04, which holds under the default tolerance of 0.05.
        const float d = distance(at.xy(), goal.xy());
        char b[64];
        std::snprintf(b, sizeof b, "%.3g", d);
        return {d <= tolerance, path + " is at " + fmt(at) + ", " + b + " from " + fmt(goal)};
    };
}

Condition activeScene(const Json& args, std::string& error) {
    const std::string name = text(args, "name", error);
    if (!error.empty()) return {};
    return [name](World& w) -> ConditionResult {
        const std::string is = w.activeScene() ? w.activeScene()->name() : std::string("(none)");
        return {is == name, "the active scene is '" + is + "'"};
    };
}

// {path, fsm = "" (the first machine), state}
Condition fsmState(const Json& args, std::string& error) {
    const std::string path = text(args, "path", error);
    const std::string state = text(args, "state", error);
    if (!error.empty()) return {};
    // An empty name means that none was given, and the check then takes the object's Fsm component
    // directly instead of searching by name.
    const std::string machine =
        args.contains("fsm") && args["fsm"].is_string() ? args["fsm"].get<std::string>() : "";
    return [=](World& w) -> ConditionResult {
        Object* o = replay_conditions::findAny(w, path);
        if (!o) return {false, path + " does not exist"};
        Fsm* f = machine.empty() ? o->get<Fsm>() : Fsm::find(*o, machine);
        if (!f)
            return {false,
                    path + " has no machine" + (machine.empty() ? "" : " '" + machine + "'")};
        // The state is tested under the found machine's own name, so this also works when the
        // script named no machine.
        return {fsmInState(*o, f->name, state), path + " is in '" + f->activeStateName() + "'"};
    };
}

// {scene, count}: loads of that scene since the replay's first frame.
Condition sceneLoads(const Json& args, std::string& error) {
    const std::string name = text(args, "scene", error);
    if (!error.empty()) return {};
    if (!args.contains("count") || !args["count"].is_number_integer()) {
        error = "needs \"count\" (a whole number)";
        return {};
    }
    const int want = args["count"].get<int>();
    return [name, want](World& w) -> ConditionResult {
        auto* replay = w.system<ReplayRunner>();
        // Without a runner in the world the count is 0, so an expected count of 0 holds. The match
        // is exact: a second load makes count = 1 fail.
        const int n = replay ? replay->sceneLoads(name) : 0;
        return {n == want, "'" + name + "' was loaded " + std::to_string(n) + " times"};
    };
}

// {path, sprite}: the object's sprite renderer shows that sprite (its
// resource path), and the object is active.
Condition spriteShows(const Json& args, std::string& error) {
    const std::string path = text(args, "path", error);
    const std::string sprite = text(args, "sprite", error);
    if (!error.empty()) return {};
    return [path, sprite](World& w) -> ConditionResult {
        Object* o = findAny(w, path);
        if (!o) return {false, "no object '" + path + "'"};
        auto* r = o->get<render::SpriteRenderer>();
        if (!r) return {false, path + " has no sprite renderer"};
        const std::string is = r->sprite ? r->sprite->name : "no sprite";
        // Visibility is tested before the name, so the right sprite on an inactive object or a
        // disabled renderer still fails.
        if (!o->activeInHierarchy() || !r->enabled()) return {false, path + " is not drawn"};
        return {is == sprite, path + " shows '" + is + "'"};
    };
}

// {path, shader, keyword = ""}: what the object is drawn with: the material
// of its sprite or mesh renderer, or its camera's post effect. The object must
// be active and the renderer enabled.
Condition drawnWith(const Json& args, std::string& error) {
    const std::string path = text(args, "path", error);
    const std::string shader = text(args, "shader", error);
    // The last argument makes the keyword optional; left empty, the keyword test below is skipped.
    const std::string keyword = textArg(args, "keyword", error, false);
    if (!error.empty()) return {};
    return [=](World& w) -> ConditionResult {
        Object* o = findAny(w, path);
        if (!o) return {false, "no object '" + path + "'"};
        const render::Material* m = nullptr;
        bool on = false;
        // The first component found decides, in the order sprite, mesh, camera. A camera on an
        // object that also has a sprite renderer is not looked at.
        if (auto* r = o->get<render::SpriteRenderer>())
            m = r->material.get(), on = r->enabled();
        else if (auto* mr = o->get<render::MeshRenderer>())
            m = mr->material.get(), on = mr->enabled();
        else if (auto* cam = o->get<render::Camera>())
            m = cam->postEffect.get(), on = cam->enabled();
        else
            return {false, path + " draws nothing"};
        if (!o->activeInHierarchy() || !on) return {false, path + " is not drawn"};
        // A null material counts as the default sprite shader, whichever component it came from.
        // It has no keywords, so a keyword asked for then fails.
        const std::string is = m ? m->shader() : std::string(render::shaders::kSpritesDefault);
        if (is != shader) return {false, path + " is drawn with '" + is + "'"};
        if (!keyword.empty() && !(m && m->isKeywordEnabled(keyword)))
            return {false, path + " is drawn with '" + is + "' without " + keyword};
        return {true, ""};
    };
}

Condition quitRequested(const Json&, std::string&) {
    return [](World& w) -> ConditionResult {
        // The text fits only the failing case, which is the one case where the runner prints a
        // detail.
        return {w.quitRequested(), "the game has not been asked to quit"};
    };
}

// Being a local static, the map is built at the first call, so add works even from another file's
// static initialiser. std::less<> lets find search with a string_view without building a string.
std::map<std::string, ConditionFactory, std::less<>>& registry() {
    static std::map<std::string, ConditionFactory, std::less<>> r = {
        {"objectActive", objectActive},   {"objectExists", objectExists},
        {"objectNear", objectNear},       {"activeScene", activeScene},
        {"fsmState", fsmState},           {"sceneLoads", sceneLoads},
        {"quitRequested", quitRequested}, {"spriteShows", spriteShows},
        {"drawnWith", drawnWith},
    };
    return r;
}

}  // namespace

void add(std::string name, ConditionFactory factory) {
    registry()[std::move(name)] = std::move(factory);
}

// Gives null for an unknown name. The pointer leads into the map, whose entries stay put as others
// are added; replacing a condition through add changes what an earlier pointer refers to.
const ConditionFactory* find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (auto& [n, f] : registry()) out.push_back(n);
    return out;
}

Object* findAny(World& w, std::string_view path) {
    // The active scene is searched first, so it wins when both hold the same path. With no active
    // scene the search goes straight to the persistent one.
    if (Scene* s = w.activeScene())
        if (Object* o = s->find(path)) return o;
    return w.persistentScene().find(path);
}

}  // namespace eng::replay_conditions
