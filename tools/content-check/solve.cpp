// The solver works on the data alone (scenes, machine files, close-ups and
// tables as JSON), so it needs none of the classes behind the actions and
// components. It is monotone: whatever a player can reach once (a state, an
// item, an object shown, a scene opened) counts as reached for good. It
// therefore finds a step that nothing leads to, or that needs itself first,
// but not a dead end that only comes from an item used up too early; puzzles
// are taken to be solvable once a player can reach them.
#include "tools/content-check/solve.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/content-check/content_check.h"

namespace contentcheck {
namespace {

using eng::Json;

// One object of a scene or close-up, flattened into Solver::objs_. Tree, parent and children are
// indexes, with parent -1 for a root, so they stay valid while the vector grows. The component
// pointers refer into JSON documents held by Content, which must stay in place as long as the
// solver lives.
struct Obj {
    int tree = -1, parent = -1;
    std::string name, path;  // "/Level/Stage1/Door"
    // False only when the data says "active": false. An object hidden this way can still be shown
    // later through Solver::shownBy_.
    bool activeSelf = true;
    std::vector<int> children;
    std::vector<const Json*> components;
};

// One "Fsm" component whose definition is a JSON object. Its index in machines_ is the machine's
// identity in each StateKey.
struct Machine {
    int obj = -1;
    std::string name;
    // Points either at the component's inline "machine" object or at a whole machine file; load()
    // keeps no machine whose definition is not an object, so it can be dereferenced unchecked.
    const Json* def = nullptr;  // {"start", "states", "globalTransitions"}
    std::string defFile;        // a machine file, when the states are written there
};

// A scene or a close-up with its root objects. Nothing in it runs or counts as shown until it is
// open, and once open it stays open.
struct Tree {
    std::string file;  // "Scenes/Level0_1.json"
    std::string name;  // the scene's or close-up's name
    bool feature = false;
    std::vector<int> roots;
    bool open = false;
};

using StateKey = std::pair<int, std::string>;

// The shared answer for anything missing. Lookups can be chained through it and loops over it run
// zero times, so absent parts of the data need no checks of their own.
const Json kNull;

// Returns a reference into `j`, or kNull when `j` is no object or lacks the key, so the result
// lives only as long as the document does.
const Json& member(const Json& j, const char* key) {
    if (!j.is_object()) return kNull;
    auto it = j.find(key);
    return it == j.end() ? kNull : *it;
}

// A value of the wrong type gives the fallback too, just like a missing key.
std::string str(const Json& j, const char* key, std::string fallback = {}) {
    const Json& v = member(j, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

long long num(const Json& j, const char* key, long long fallback = 0) {
    const Json& v = member(j, key);
    return v.is_number() ? v.get<long long>() : fallback;
}

// Keeps empty parts: "/Level/Door" gives "", "Level", "Door", and an empty string gives one empty
// part. resolve() counts on that leading empty part for absolute paths.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t a = 0;
    for (size_t b; (b = s.find(sep, a)) != std::string::npos; a = b + 1)
        out.push_back(s.substr(a, b - a));
    out.push_back(s.substr(a));
    return out;
}

// Actions whose events the solver decides itself; any other action's string
// parameter that names one of its state's transitions is taken to send it.
const std::set<std::string> kKnownActions{"SetActive",
                                          "SendEvent",
                                          "Wait",
                                          "NextFrameEvent",
                                          "CompareInt",
                                          "CompareFloat",
                                          "CompareString",
                                          "BoolTest",
                                          "RandomEvent",
                                          "KLAddItem",
                                          "KLItemDrop",
                                          "KLClickOrDropUseItem",
                                          "JItemDrop",
                                          "JDialog_Event",
                                          "JPushAnswer",
                                          "JLoadScene",
                                          "JLoadScene_Dialog",
                                          "JLoadSceneByName",
                                          "KLFsmChangeState",
                                          "KLAnimatorEventToState",
                                          "SendMessage"};

// Actions after which the player has left the chapter's rooms for good.
const std::set<std::string> kEndActions{"KLGameWin", "JChapterDone"};
// Messages the ending scene's components take to finish the game and go back
// to the welcome screen: (message, component on the object sent to).
const std::set<std::pair<std::string, std::string>> kEndMessages{
    {"LoadWelcome", "GameEndCtrl"}, {"GoToWelcome", "EndAnimCtrl"}};

// Solves one chapter by growing sets of reached things until nothing changes. Call load() first
// and go on only if it returns true, as run() needs at least one level and a sized shownBy_; then
// run(), then judge(), which reads what run() left behind.
class Solver {
public:
    Solver(Content& content, Report& report, int chapter)
        : content_(content), report_(report), chapter_(chapter) {}

    // False (with a note) when the chapter's rooms are not all built yet.
    bool load(std::vector<std::string>& notes);
    void run();
    // The first step that cannot be reached, as a finding; true when none.
    bool judge(std::vector<std::string>& notes);

private:
    Content& content_;
    Report& report_;
    int chapter_;
    std::string label_;

    // Filled by load() alone; a parent is stored before its children. Machines, trees and shownBy_
    // refer to objects by index into this vector.
    std::vector<Obj> objs_;
    std::vector<Machine> machines_;
    std::vector<Tree> trees_;
    std::map<long long, std::string> levels_;  // level id -> scene name
    // Scene or close-up name to index in trees_. Close-ups are keyed by the last part of their
    // resource path; a level scene that could not be loaded is kept as -1, in which case load()
    // refuses the chapter.
    std::map<std::string, int> sceneTree_, featureTree_;
    struct Item {
        std::vector<std::string> targets;
        std::string closeUp;
        // The id of a recipe, not of an item: run() looks it up in recipes_ and hands out that
        // recipe's parts.
        long long decompose = 0;
    };
    std::map<long long, Item> items_;
    std::map<long long, std::pair<long long, std::vector<long long>>>
        recipes_;  // id -> (made, from)
    std::set<long long> dialogs_;
    // String parameters found on the actions of all loaded machines. fired() uses it to tell an
    // "S_" event that the data sends itself from one a component must report.
    std::set<std::string> sentByActions_;
    // States nothing in the data enters (no transition, no action sets them),
    // on a machine whose object carries a component of its own: that
    // component sets them ("S_Win" set by a puzzle).
    std::vector<StateKey> setByComponents_;

    // One flag per object, overriding activeSelf when set. It is never cleared, so a later
    // SetActive to false changes nothing.
    std::vector<char> shownBy_;  // an object some reached state activated
    std::set<StateKey> reached_;
    std::map<StateKey, std::set<std::string>> local_;  // events a state's own actions send
    // Why a drop or dialog action was still waiting, by machine, state and event. An entry may
    // outlive its cause, but whyUnreached() looks here only for transitions whose target was never
    // reached.
    std::map<std::tuple<int, std::string, std::string>, std::string> whyNot_;
    // Unlike local_, these count in whichever state the machine is in, now or later, since the
    // solver keeps no order of events.
    std::set<std::pair<int, std::string>> delivered_;  // events sent to a machine
    std::set<long long> held_;
    // `changed_` is raised by each new fact and drives the loop in run(); `ended_` records that
    // some reached state leaves the chapter.
    bool ended_ = false, changed_ = false;

    // A chapter's table; one it does not have (no recipes, say) is empty.
    const Table& table(const std::string& name) {
        // Static, so the reference handed out for a missing table stays valid after the call.
        static const Table none;
        // Table files carry the zero-based chapter number: the first chapter's levels are
        // "Configs/LevelCfg0", although messages call it chapter 1.
        const std::string resource = "Configs/" + name + std::to_string(chapter_);
        return content_.exists(resource, {".json"}) ? content_.table(resource, report_) : none;
    }
    int addTree(const std::string& resource, const std::string& name, bool feature);
    void addObject(const Json& j, int tree, int parent, const std::string& parentPath);
    int resolve(int from, const std::string& path) const;
    int objectParam(const Machine& m, const Json& v) const;
    std::vector<int> eventTargets(int machine, const Json& target) const;
    std::vector<int> machinesOn(int obj, const std::string& fsm) const;
    bool shown(int obj) const;
    // A machine takes part only while its object is shown; run() checks this before stepping any
    // of its states.
    bool running(int m) const { return shown(machines_[m].obj); }
    const Json& state(int m, const std::string& s) const {
        return member(member(*machines_[m].def, "states"), s.c_str());
    }

    // Every growing fact has to be reported here or set changed_ itself. One that did neither
    // could let run() stop a pass early, before its consequences were followed.
    void mark(bool inserted) { changed_ = changed_ || inserted; }
    // Names that are no state of the machine are dropped, so an empty or unknown name from the
    // data never enters reached_.
    void reach(int m, const std::string& s) {
        if (!state(m, s).is_null()) mark(reached_.insert({m, s}).second);
    }
    // Accepts -1 and already open trees without effect, so callers can pass on a lookup's result
    // as it is.
    void open(int tree) {
        if (tree >= 0 && !trees_[tree].open) trees_[tree].open = changed_ = true;
    }
    // Empty events are ignored because actions may leave their optional event parameters out, as a
    // CompareInt with just "equal" set does.
    void fire(int m, const std::string& s, const std::string& ev) {
        if (!ev.empty()) mark(local_[{m, s}].insert(ev).second);
    }
    // Recorded even for a machine that is not shown yet; the event takes effect once the machine
    // runs and has a reached state with a matching transition.
    void deliver(const std::vector<int>& ms, const std::string& ev) {
        for (int t : ms) mark(delivered_.insert({t, ev}).second);
    }
    // An id outside the chapter's level table does nothing. Several ids may share one scene, which
    // is then opened once.
    void openLevel(long long id) {
        auto it = levels_.find(id);
        if (it != levels_.end()) open(sceneTree_[it->second]);
    }
    bool fired(int m, const std::string& s, const std::string& ev) const;
    bool carries(int obj, const std::string& type) const;
    // An action that leaves the chapter's rooms (a scene outside its levels,
    // the chapter screen, the ending's way home).
    bool ends(int m, const Json& a) const;
    bool act(int m, const std::string& s, const Json& a);
    void step(int m, const std::string& s);
    void showAnimated(int obj);
    std::string where(int m, const std::string& s) const;
    std::string whyUnreached(int m, const std::string& s, std::set<StateKey>& seen) const;
};

// Adds a document's objects and machines as a new, closed tree and returns its index, or -1 when
// the document is null. A close-up's document is itself the root object, while a scene lists its
// roots under "objects".
int Solver::addTree(const std::string& resource, const std::string& name, bool feature) {
    const Json& doc = content_.json(resource, report_, false);
    if (doc.is_null()) return -1;
    // The tree must exist before addObject() runs, which appends the roots to it.
    trees_.push_back({resource + ".json", name, feature, {}, false});
    const int t = static_cast<int>(trees_.size()) - 1;
    if (feature)
        addObject(doc, t, -1, "");
    else
        for (auto& o : member(doc, "objects")) addObject(o, t, -1, "");
    return t;
}

// Stores the object, then its components and machines, then recurses into its children. The
// recursion grows objs_ and may move it, so no reference to an element is kept across it: the
// block below ends the reference early, and later lines go through objs_[id].
void Solver::addObject(const Json& j, int tree, int parent, const std::string& parentPath) {
    const int id = static_cast<int>(objs_.size());
    objs_.emplace_back();
    {
        Obj& o = objs_.back();
        o.tree = tree;
        o.parent = parent;
        o.name = str(j, "name", "GameObject");
        o.path = parentPath + "/" + o.name;
        o.activeSelf = !member(j, "active").is_boolean() || member(j, "active").get<bool>();
    }
    if (parent < 0)
        trees_[tree].roots.push_back(id);
    else
        objs_[parent].children.push_back(id);
    // A copy, as the string inside objs_ may move while the children are added.
    const std::string path = objs_[id].path;
    // A prefab instance holds the prefab's parts and then its own.
    std::vector<const Json*> sources;
    if (const std::string prefab = str(j, "prefab"); !prefab.empty()) {
        // Only components and children are taken from the prefab; name and active state come from
        // the instance. A prefab that is no object adds nothing, and the instance's own parts
        // still count.
        const Json& p = content_.json(prefab, report_, false);
        if (p.is_object()) sources.push_back(&p);
    }
    sources.push_back(&j);
    for (const Json* src : sources) {
        for (auto& c : member(*src, "components")) {
            objs_[id].components.push_back(&c);
            if (str(c, "type") != "Fsm") continue;
            // An unnamed machine goes by its object's name, and that is the name that "fsm"
            // parameters are compared with.
            Machine m{id, str(c, "name", objs_[id].name), nullptr, {}};
            const Json& def = member(c, "machine");
            // A string names a shared machine file. Its path is kept so that findings can point to
            // where the states are written.
            if (def.is_string()) {
                m.defFile = def.get<std::string>() + ".json";
                m.def = &content_.json(def.get<std::string>(), report_, false);
            } else {
                m.def = &def;
            }
            if (m.def->is_object()) machines_.push_back(m);
        }
        for (auto& child : member(*src, "children")) addObject(child, tree, id, path);
    }
}

// Follows a path from an object and returns -1 when a part is not found. From /Level/Door,
// "../Key" goes up to Level and down to Key; "/Level/Key" starts again at the roots of the same
// tree. An empty path is the object itself.
int Solver::resolve(int from, const std::string& path) const {
    if (path.empty()) return from;
    int cur = from;
    std::vector<std::string> parts = split(path, '/');
    size_t i = 0;
    if (path[0] == '/') {
        cur = -1;
        const std::string& root = parts.size() > 1 ? parts[1] : "";
        // No break here or in the child search below, so among objects of one name the last wins.
        // An instance's own child thus comes before a prefab's child of that name, as prefab parts
        // are added first.
        for (int r : trees_[objs_[from].tree].roots)
            if (objs_[r].name == root) cur = r;
        // For "/Level/Key" the parts are "", "Level", "Key": the first two are used up, so the
        // walk goes on at index 2.
        i = 2;
    }
    for (; cur >= 0 && i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // Going up from a root gives -1, which ends the loop and is returned as not found.
        if (p == "..") {
            cur = objs_[cur].parent;
        } else if (!p.empty() && p != ".") {
            int next = -1;
            for (int c : objs_[cur].children)
                if (objs_[c].name == p) next = c;
            cur = next;
        }
    }
    return cur;
}

// An object parameter: a path, {"var": NAME} of an object variable, or
// absent for the machine's own object.
int Solver::objectParam(const Machine& m, const Json& v) const {
    if (v.is_null()) return m.obj;
    if (v.is_string()) return resolve(m.obj, v.get<std::string>());
    // A variable counts with the object path in its declaration, resolved from the machine's own
    // object; values assigned during play are not followed.
    if (const std::string var = str(v, "var"); !var.empty()) {
        const Json& decl = member(member(*m.def, "variables"), var.c_str());
        if (decl.is_object() && member(decl, "object").is_string())
            return resolve(m.obj, member(decl, "object").get<std::string>());
    }
    // Callers must check for -1, which stands for an unresolved parameter.
    return -1;
}

// With a name, returns each machine on the object that has it; without one, just the first
// machine, in load order.
std::vector<int> Solver::machinesOn(int obj, const std::string& fsm) const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(machines_.size()); ++i)
        if (machines_[i].obj == obj && (fsm.empty() || machines_[i].name == fsm)) {
            out.push_back(i);
            if (fsm.empty()) break;  // the first machine on it
        }
    return out;
}

// The machines a SendEvent reaches: those of all open trees for "all", the machine itself for any
// other target that is no object, otherwise the machines on the named object. An object that
// cannot be resolved gives an empty list.
std::vector<int> Solver::eventTargets(int m, const Json& target) const {
    if (target.is_string() && target.get<std::string>() == "all") {
        std::vector<int> all;
        // Machines on hidden objects are included as long as their tree is open. Trees opened
        // later are picked up too, because reached states are stepped again on each pass.
        for (int i = 0; i < static_cast<int>(machines_.size()); ++i)
            if (trees_[objs_[machines_[i].obj].tree].open) all.push_back(i);
        return all;
    }
    if (!target.is_object()) return {m};
    const int obj = objectParam(machines_[m], member(target, "object"));
    return obj < 0 ? std::vector<int>{} : machinesOn(obj, str(target, "fsm"));
}

// True when the object and all its ancestors are active or have been shown, and the tree is open.
// Showing a door inside a hidden room is thus not enough until the room is shown as well. Needs a
// valid index; -1 must be filtered out before.
bool Solver::shown(int obj) const {
    for (int o = obj; o >= 0; o = objs_[o].parent)
        if (!objs_[o].activeSelf && !shownBy_[o]) return false;
    return trees_[objs_[obj].tree].open;
}

// Whether an event can occur in a state: sent by that state's own actions, delivered to the
// machine from elsewhere, or presumed to come from a component.
bool Solver::fired(int m, const std::string& s, const std::string& ev) const {
    if (auto it = local_.find({m, s}); it != local_.end() && it->second.count(ev)) return true;
    if (delivered_.count({m, ev})) return true;
    // "S_Win", "S_Lose"…: reported by a puzzle or another component on the
    // machine's object, which the solver takes as playable once it runs.
    return ev.size() > 2 && ev.compare(0, 2, "S_") == 0 && !sentByActions_.count(ev);
}

bool Solver::carries(int obj, const std::string& type) const {
    return obj >= 0 && std::any_of(objs_[obj].components.begin(), objs_[obj].components.end(),
                                   [&](const Json* c) { return str(*c, "type") == type; });
}

// Used by act() to set ended_ and by judge() to find where a chapter could end. It compares
// against sceneTree_, so the level table has to be loaded first.
bool Solver::ends(int m, const Json& a) const {
    const std::string type = str(a, "type");
    if (kEndActions.count(type)) return true;
    // A scene that belongs to the chapter's levels is an ordinary move and is opened by act()
    // instead.
    if (type == "JLoadSceneByName") return !sceneTree_.count(str(a, "SceneName"));
    if (type != "SendMessage") return false;
    const int obj = objectParam(machines_[m], member(a, "target"));
    for (auto& [message, component] : kEndMessages)
        if (str(a, "message") == message && carries(obj, component)) return true;
    return false;
}

// Runs one action of a reached state on paper; false while it waits for
// something that has not happened (the state's FINISHED waits with it).
bool Solver::act(int m, const std::string& s, const Json& a) {
    const Machine& mc = machines_[m];
    const std::string type = str(a, "type");
    const Json& st = state(m, s);
    // Whether an event has a transition either in this state or among the machine's global ones.
    auto isTransition = [&](const std::string& ev) {
        return member(member(st, "transitions"), ev.c_str()).is_string() ||
               member(member(*mc.def, "globalTransitions"), ev.c_str()).is_string();
    };
    // Any parameter naming a close-up opens it; an unknown action's parameter
    // naming one of the state's transitions sends it.
    for (auto& [k, v] : a.items()) {
        std::vector<std::string> words;
        if (v.is_string()) words.push_back(v.get<std::string>());
        if (v.is_array())
            for (auto& e : v)
                if (e.is_string()) words.push_back(e.get<std::string>());
        for (auto& w : words) {
            if (auto f = featureTree_.find(w); f != featureTree_.end()) open(f->second);
            // Known actions are left out because their strings can mean something else: a
            // SendEvent to another machine may name an event that this state happens to have a
            // transition for.
            if (k != "type" && !kKnownActions.count(type) && isTransition(w)) fire(m, s, w);
        }
    }
    auto targetName = [&](int obj) { return obj < 0 ? std::string() : objs_[obj].name; };
    // An item dragged from the bag onto `obj`: some held item names it.
    auto dropOn = [&](int obj, const std::string& ev) {
        // While the target is unresolved or hidden the action waits without recording a reason.
        if (obj < 0 || !shown(obj)) return false;
        // Items that name the target but are not held, collected for the message. With items 3 and
        // 5 it reads "(3, 5) are never held".
        std::vector<long long> naming;
        for (auto& [id, item] : items_)
            if (std::count(item.targets.begin(), item.targets.end(), targetName(obj))) {
                if (held_.count(id)) {
                    fire(m, s, ev);
                    return true;
                }
                naming.push_back(id);
            }
        std::string why = "no item names '" + targetName(obj) + "' as its target";
        if (!naming.empty()) {
            std::string ids;
            for (auto id : naming) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
            why = naming.size() == 1
                      ? "the only item naming '" + targetName(obj) + "' (" + ids + ") is never held"
                      : "the items naming '" + targetName(obj) + "' (" + ids + ") are never held";
        }
        // Overwritten on each pass that still waits, so what remains is the reason from the last
        // such pass.
        whyNot_[{m, s, ev}] = why;
        return false;
    };

    if (type == "SetActive") {
        const int t = objectParam(mc, member(a, "target"));
        // A missing "active" means show. Hiding is ignored, since whatever was shown once counts
        // as shown for good.
        if (t >= 0 && (!member(a, "active").is_boolean() || member(a, "active").get<bool>()))
            mark(!shownBy_[t] && (shownBy_[t] = 1));
    } else if (type == "SendEvent") {
        const Json& target = member(a, "target");
        // An event to itself stays tied to the state that sends it, so other states of the machine
        // cannot use it; other targets get it through delivered_.
        if (target.is_null() || (target.is_string() && target.get<std::string>() == "self"))
            fire(m, s, str(a, "event"));
        else
            deliver(eventTargets(m, target), str(a, "event"));
    } else if (type == "Wait" || type == "NextFrameEvent") {
        // Waiting always succeeds, as time passes by itself.
        fire(m, s, str(a, "event"));
    } else if (type == "CompareInt" || type == "CompareFloat" || type == "CompareString" ||
               type == "BoolTest") {
        // Every outcome: the values compared come from play.
        for (const char* k : {"equal", "less", "greater", "notEqual", "isTrue", "isFalse"})
            fire(m, s, str(a, k));
    } else if (type == "RandomEvent") {
        for (auto& e : member(a, "events"))
            if (e.is_string()) fire(m, s, e.get<std::string>());
    } else if (type == "KLAddItem") {
        // An id of 0 or a missing one adds no item, but the pick-up event still fires.
        if (const long long id = num(a, "ItemID"); id) mark(held_.insert(id).second);
        fire(m, s, str(a, "PickUpEvent"));
    } else if (type == "KLItemDrop") {
        // The result is passed on, so the state's FINISHED waits until a fitting item is held.
        return dropOn(objectParam(mc, member(a, "target")), str(a, "Event"));
    } else if (type == "KLClickOrDropUseItem") {
        const Json& ids = member(a, "ItemID");
        const Json& evs = member(a, "Event");
        // The two arrays are paired by position: with ItemID [3, 5] and Event ["A", "B"], holding
        // only item 5 fires "B". Ids without a matching event string are passed over.
        for (size_t i = 0; ids.is_array() && i < ids.size(); ++i)
            if (ids[i].is_number() && held_.count(ids[i].get<long long>()) && evs.is_array() &&
                i < evs.size() && evs[i].is_string())
                fire(m, s, evs[i].get<std::string>());
        // The result is not returned here, so a missing drop does not hold back FINISHED.
        if (const std::string drop = str(a, "DropEvent"); !drop.empty())
            dropOn(objectParam(mc, member(a, "target")), drop);
    } else if (type == "JItemDrop") {
        // A loose scene object dragged onto the target.
        for (int o = 0; o < static_cast<int>(objs_.size()); ++o)
            for (const Json* c : objs_[o].components)
                if (str(*c, "type") == "JDropItem" && shown(o)) {
                    // One shown object with JDropItem anywhere in the open trees is enough; it is
                    // not matched to a particular target.
                    fire(m, s, str(a, "Event"));
                    return true;
                }
        whyNot_[{m, s, str(a, "Event")}] =
            "no object that can be dragged here (JDropItem) is shown";
        return false;
    } else if (type == "JDialog_Event") {
        // A dialog that exists is taken as played to its end, so its event follows at once; an
        // unknown one keeps the action waiting.
        if (!dialogs_.count(num(a, "DialogID"))) {
            whyNot_[{m, s, str(a, "Event")}] = "dialog " + std::to_string(num(a, "DialogID")) +
                                               " is in no dialog table of the chapter";
            return false;
        }
        fire(m, s, str(a, "Event"));
    } else if (type == "JLoadScene" || type == "JLoadScene_Dialog") {
        // SceneID is a level id from LevelCfg, turned into a scene by openLevel().
        openLevel(num(a, "SceneID"));
    } else if (ends(m, a)) {
        mark(!ended_ && (ended_ = true));
    } else if (type == "JLoadSceneByName") {
        // Scenes outside the levels never get this far, because ends() is asked first.
        if (auto t = sceneTree_.find(str(a, "SceneName")); t != sceneTree_.end()) open(t->second);
    } else if (type == "KLFsmChangeState" || type == "KLAnimatorEventToState") {
        // Sets the state directly, without a transition. The object must be shown; if it is not
        // yet, a later pass tries again, and the action does not hold back FINISHED meanwhile.
        const int obj = objectParam(mc, member(a, "FsmComponent"));
        if (obj >= 0 && shown(obj))
            for (int t : machinesOn(obj, str(a, "fsm"))) reach(t, str(a, "StateName"));
    } else if (type == "SendMessage") {
        const int obj = objectParam(mc, member(a, "target"));
        if (str(a, "message") == "SetState" && obj >= 0 && shown(obj))
            for (int t : machinesOn(obj, "")) reach(t, str(a, "argument"));
    }
    // Actions with no branch above, and those whose effect found no target, count as finished at
    // once.
    return true;
}

// Runs a reached state's actions and follows each transition whose event can occur. All branches
// are taken together, not one of them, and run() repeats the call each pass so that waiting
// actions are tried again.
void Solver::step(int m, const std::string& s) {
    const Json& st = state(m, s);
    bool done = true;
    // act() stands before `done` so that it is called for each action; the other way round, the
    // first waiting action would keep the later ones from running.
    for (auto& a : member(st, "actions")) done = act(m, s, a) && done;
    // A state with no actions finishes immediately.
    if (done) fire(m, s, "FINISHED");
    auto follow = [&](const Json& transitions) {
        if (!transitions.is_object()) return;
        for (auto& [ev, to] : transitions.items())
            if (to.is_string() && fired(m, s, ev)) reach(m, to.get<std::string>());
    };
    follow(member(st, "transitions"));
    // Global transitions are tried from each reached state, with that state's own events.
    follow(member(*machines_[m].def, "globalTransitions"));
}

// An animator's clips can show objects ("active" curves): taken as shown once
// the animator's object is, as any of its states may play.
void Solver::showAnimated(int obj) {
    for (const Json* c : objs_[obj].components) {
        if (str(*c, "type") != "Animator" || str(*c, "controller").empty()) continue;
        const Json& controller = content_.json(str(*c, "controller"), report_, false);
        for (auto& layer : member(controller, "layers"))
            for (auto& st : member(layer, "states")) {
                if (str(st, "clip").empty()) continue;
                for (auto& curve :
                     member(content_.json(str(st, "clip"), report_, false), "curves")) {
                    if (str(curve, "property") != "active") continue;
                    // Curve paths start at the animator's object, and an empty one means that
                    // object itself.
                    const int t = resolve(obj, str(curve, "path"));
                    bool shows = false;
                    // The second element of a key is its value. Keys [0, false] and [0.5, true]
                    // show the object because one of them is on; the order and timing of the keys
                    // do not matter.
                    for (auto& k : member(curve, "keys"))
                        shows = shows || (k.is_array() && k.size() > 1 &&
                                          ((k[1].is_boolean() && k[1].get<bool>()) ||
                                           (k[1].is_number() && k[1].get<double>() != 0)));
                    if (t >= 0 && shows) mark(!shownBy_[t] && (shownBy_[t] = 1));
                }
            }
    }
}

// Builds everything run() works on. Returns false without a note when the chapter has no levels,
// and with one when a scene is missing.
bool Solver::load(std::vector<std::string>& notes) {
    label_ = "chapter " + std::to_string(chapter_ + 1);
    std::map<std::string, std::string> built;  // scene name -> resource
    for (auto& e : member(content_.json("ProjectSettings", report_, false), "scenes")) {
        const std::string name = str(e, "name");
        built[name] = str(e, "path", "Scenes/" + name);
    }
    std::vector<std::string> missing;
    for (auto& row : table("LevelCfg").rows) {
        const std::string scene = str(row, "SceneUrl");
        if (scene.empty()) continue;
        // Ids may share a scene, so the id is recorded before the check below skips a scene that
        // is already loaded.
        levels_[num(row, "ID", -1)] = scene;
        if (sceneTree_.count(scene)) continue;
        auto b = built.find(scene);
        const int t = b == built.end() || !content_.exists(b->second, {".json"})
                          ? -1
                          : addTree(b->second, scene, false);
        if (t < 0 && std::find(missing.begin(), missing.end(), scene) == missing.end())
            missing.push_back(scene);
        // A failed scene is stored as well, so further rows naming it are not tried again.
        sceneTree_[scene] = t;
    }
    if (levels_.empty()) return false;
    // One missing scene skips the whole chapter: steps behind it would otherwise be reported as
    // unreachable.
    if (!missing.empty()) {
        std::string list;
        for (auto& s : missing) list += (list.empty() ? "" : ", ") + s;
        notes.push_back("solve: " + label_ + ": skipped, not built yet: " + list);
        return false;
    }
    // All close-ups are loaded, whichever chapter uses them, and stay closed until something names
    // them. "Prefabs/Feature/Box" is entered as "Box".
    for (auto& f : content_.resources().list("Prefabs/Feature", {".json"})) {
        const std::string name = f.substr(f.rfind('/') + 1);
        if (const int t = addTree(f, name, true); t >= 0) featureTree_[name] = t;
    }
    for (auto& row : table("BagItemCfg").rows) {
        Item item;
        for (auto& t : member(row, "UseTarget"))
            if (t.is_string()) item.targets.push_back(t.get<std::string>());
        item.closeUp = str(row, "ShowUrl");
        if (member(row, "IsCanDecompose").is_boolean() && member(row, "IsCanDecompose").get<bool>())
            item.decompose = num(row, "DecomposeItemID");
        items_[num(row, "ID")] = item;
    }
    // A recipe serves both ways: holding all its parts gives the made item, and an item that
    // decomposes by it gives the parts.
    for (auto& row : table("BagItemCombineCfg").rows) {
        std::vector<long long> from;
        for (auto& i : member(row, "Items"))
            if (i.is_number()) from.push_back(i.get<long long>());
        recipes_[num(row, "ID")] = {num(row, "ItemID"), from};
    }
    for (auto& row : table("DialogCfg").rows) dialogs_.insert(num(row, "ID"));
    // Has to follow the loading of close-ups, whose machines send events too. It gathers every
    // plain string parameter, event or not; an extra string can only make fired() presume less.
    for (auto& mc : machines_)
        for (auto& [_, st] : member(*mc.def, "states").items())
            for (auto& a : member(st, "actions"))
                for (auto& [k, v] : a.items())
                    if (k != "type" && v.is_string()) sentByActions_.insert(v.get<std::string>());
    // Components that only draw, collide or forward taps set no states.
    static const std::set<std::string> kPlain{
        "Fsm",           "FsmClickForwarder", "SpriteRenderer",
        "BoxCollider2D", "CircleCollider2D",  "PolygonCollider2D",
        "Rigidbody2D",   "Animator"};
    // State names alone, without the machine they are set on. A name set by some action is
    // therefore presumed for no machine at all.
    std::set<std::string> setByActions;
    for (auto& mc : machines_)
        for (auto& [_, st] : member(*mc.def, "states").items())
            for (auto& a : member(st, "actions")) {
                const std::string type = str(a, "type");
                if (type == "KLFsmChangeState" || type == "KLAnimatorEventToState")
                    setByActions.insert(str(a, "StateName"));
                if (type == "SendMessage" && str(a, "message") == "SetState")
                    setByActions.insert(str(a, "argument"));
            }
    for (int m = 0; m < static_cast<int>(machines_.size()); ++m) {
        const Json& def = *machines_[m].def;
        // States the machine can enter by itself: its start and the targets of its own and its
        // global transitions.
        std::set<std::string> entered{str(def, "start")};
        for (auto& [_, st] : member(def, "states").items())
            for (auto& [ev, to] : member(st, "transitions").items())
                if (to.is_string()) entered.insert(to.get<std::string>());
        for (auto& [ev, to] : member(def, "globalTransitions").items())
            if (to.is_string()) entered.insert(to.get<std::string>());
        // True when the object has a component outside kPlain, one that could set states from
        // outside the machine.
        bool own = false;
        for (const Json* c : objs_[machines_[m].obj].components)
            own = own || !kPlain.count(str(*c, "type"));
        for (auto& [name, _] : member(def, "states").items())
            if (own && !entered.count(name) && !setByActions.count(name))
                setByComponents_.push_back({m, name});
    }
    // Sized after the last tree is added, because shown() indexes it with any object.
    shownBy_.assign(objs_.size(), 0);
    return true;
}

void Solver::run() {
    // A fresh save starts at level 1.
    openLevel(levels_.count(1) ? 1 : levels_.begin()->first);
    // Set so that the first pass runs even if opening the level changed nothing. The loop ends
    // because facts are only added, and the states, events, objects and items in the data are
    // finite in number.
    changed_ = true;
    while (changed_) {
        changed_ = false;
        for (int m = 0; m < static_cast<int>(machines_.size()); ++m) {
            if (!running(m)) continue;
            // Repeated on each pass, so a machine starts as soon as its object is shown or its
            // tree opened.
            reach(m, str(*machines_[m].def, "start"));
            for (auto& [cm, cs] : setByComponents_)
                if (cm == m) reach(m, cs);
            // A click forwarder turns a tap on its object into the machine's event.
            for (const Json* c : objs_[machines_[m].obj].components)
                if (str(*c, "type") == "FsmClickForwarder" &&
                    (str(*c, "fsm").empty() || str(*c, "fsm") == machines_[m].name))
                    deliver({m}, str(*c, "event", "OnClick"));
        }
        for (int o = 0; o < static_cast<int>(objs_.size()); ++o)
            if (shown(o)) showAnimated(o);
        // Steps a copy, as step() adds to reached_. States found now are stepped on the next pass,
        // which is certain to come because reach() raised changed_.
        const std::vector<StateKey> now(reached_.begin(), reached_.end());
        for (auto& [m, s] : now)
            if (running(m)) step(m, s);
        // With parts 4 and 7 both held, the made item is held too, and the parts stay held.
        // Recipes without parts are skipped, since all_of is true for an empty list and would give
        // the item away.
        for (auto& [id, r] : recipes_)
            if (!r.second.empty() && std::all_of(r.second.begin(), r.second.end(),
                                                 [&](long long i) { return held_.count(i) > 0; }))
                mark(held_.insert(r.first).second);
        // Another copy, because taking items apart adds to held_ inside the loop. A held item can
        // also be looked at, which opens its close-up.
        for (long long id : std::vector<long long>(held_.begin(), held_.end())) {
            auto it = items_.find(id);
            if (it == items_.end()) continue;
            if (auto f = featureTree_.find(it->second.closeUp); f != featureTree_.end())
                open(f->second);
            if (auto r = recipes_.find(it->second.decompose); r != recipes_.end())
                for (long long part : r->second.second) mark(held_.insert(part).second);
        }
    }
}

// Gives findings a readable place, such as "/Level/Door: machine Lock: state Open", with the
// machine file in brackets when there is one.
std::string Solver::where(int m, const std::string& s) const {
    const Machine& mc = machines_[m];
    return objs_[mc.obj].path + ": machine " + mc.name +
           (mc.defFile.empty() ? "" : " (" + mc.defFile + ")") + ": state " + s;
}

// Why a state is never reached, following unreached states back along their
// transitions, the events sent to them and the states that show their
// objects (each state once) to the first thing that does not happen.
std::string Solver::whyUnreached(int m, const std::string& s, std::set<StateKey>& seen) const {
    // Marked before any recursion, so states that need each other end the chain instead of looping
    // forever.
    seen.insert({m, s});
    auto because = [&](int m2, const std::string& s2) {
        std::string out = where(m2, s2) + ", never reached";
        if (!seen.count({m2, s2})) out += " (" + whyUnreached(m2, s2, seen) + ")";
        return out;
    };
    // The states whose actions satisfy `pick`, in content order.
    auto statesWhere = [&](auto&& pick) {
        // Lists a state once, however many of its actions match.
        std::vector<StateKey> out;
        for (int i = 0; i < static_cast<int>(machines_.size()); ++i)
            for (auto& [name, st] : member(*machines_[i].def, "states").items())
                for (auto& a : member(st, "actions"))
                    if (pick(i, a)) {
                        out.push_back({i, name});
                        break;
                    }
        return out;
    };
    const Obj& o = objs_[machines_[m].obj];
    const Tree& t = trees_[o.tree];
    // Checked first, since nothing in a closed tree can run, whatever its transitions say.
    if (!t.open)
        return t.feature ? "its close-up '" + t.name + "' is never opened"
                         : "its scene " + t.name + " is never opened";
    // Starts at the object and goes up, so the hidden ancestor nearest to it is named. When
    // several states could show it, the first is followed.
    for (int p = machines_[m].obj; p >= 0; p = objs_[p].parent) {
        if (objs_[p].activeSelf || shownBy_[p]) continue;
        const auto showers = statesWhere([&](int i, const Json& a) {
            return str(a, "type") == "SetActive" &&
                   objectParam(machines_[i], member(a, "target")) == p &&
                   (!member(a, "active").is_boolean() || member(a, "active").get<bool>());
        });
        std::string out = objs_[p].path + " is hidden";
        if (showers.empty()) return out + " and nothing shows it";
        return out + ", shown only by " + because(showers.front().first, showers.front().second);
    }
    std::string out;
    // Adds one clause per incoming transition, joined by "; ". It blames the source state first if
    // that was never reached, then a recorded waiting reason, then the lack of a sender, for
    // instance "from Idle on 'OnClick': nothing sends it".
    auto consider = [&](const std::string& from, const std::string& ev) {
        if (!out.empty()) out += "; ";
        out += "from " + from + " on '" + ev + "': ";
        // Global transitions have no single source state, so "any state" skips this test.
        if (from != "any state" && !reached_.count({m, from})) {
            out += from + " is never reached";
            if (!seen.count({m, from})) out += " (" + whyUnreached(m, from, seen) + ")";
        } else if (auto w = whyNot_.find({m, from, ev}); w != whyNot_.end()) {
            out += w->second;
        } else {
            const auto senders = statesWhere([&](int i, const Json& a) {
                if (str(a, "type") != "SendEvent" || str(a, "event") != ev) return false;
                const auto to = eventTargets(i, member(a, "target"));
                return std::find(to.begin(), to.end(), m) != to.end();
            });
            out += senders.empty()
                       ? "nothing sends it"
                       : "sent only by " + because(senders.front().first, senders.front().second);
        }
    };
    const Json& def = *machines_[m].def;
    // A transition from the state to itself is left out, as it cannot explain a first arrival.
    for (auto& [from, st] : member(def, "states").items())
        for (auto& [ev, to] : member(st, "transitions").items())
            if (to.is_string() && to.get<std::string>() == s && from != s) consider(from, ev);
    for (auto& [ev, to] : member(def, "globalTransitions").items())
        if (to.is_string() && to.get<std::string>() == s) consider("any state", ev);
    return out.empty() ? "no transition leads to it" : out;
}

// Checks the steps in table order and stops at the first one not reached, so a chapter yields at
// most one finding here. Without an AnswerCfg table there are no steps and only the ending is
// checked.
bool Solver::judge(std::vector<std::string>& notes) {
    const Table& answers = table("AnswerCfg");
    int steps = 0;
    for (auto& row : answers.rows) {
        if (!row.is_object()) continue;
        ++steps;
        const long long node = num(row, "NodeID");
        std::vector<StateKey> reporters;
        // Gathers each state with a JPushAnswer for this node. Reaching any one of them is enough,
        // so a step may be reported from several places.
        for (int m = 0; m < static_cast<int>(machines_.size()); ++m)
            for (auto& [s, st] : member(*machines_[m].def, "states").items())
                for (auto& a : member(st, "actions"))
                    if (str(a, "type") == "JPushAnswer" && num(a, "nodeIndex") == node)
                        reporters.push_back({m, s});
        const bool ok = std::any_of(reporters.begin(), reporters.end(),
                                    [&](const StateKey& k) { return reached_.count(k) > 0; });
        if (ok) continue;
        const std::string what = label_ + " step " + std::to_string(steps) + " (node " +
                                 std::to_string(node) + ") cannot be reached from a fresh save";
        if (reporters.empty()) {
            report_.add(
                answers.file,
                "row " + std::to_string(steps - 1) + " (id " + std::to_string(num(row, "id")) + ")",
                what + ": no machine reports it");
        } else {
            // The explanation follows the first reporter only, with a fresh `seen` for its chain.
            auto& [m, s] = reporters.front();
            std::set<StateKey> seen;
            report_.add(trees_[objs_[machines_[m].obj].tree].file, where(m, s),
                        what + ": " + whyUnreached(m, s, seen));
        }
        return false;
    }
    // A chapter ends by leaving its rooms (the chapter screen, the ending), and
    // a player must get there too.
    int endM = -1;
    std::string endState;
    for (int m = 0; m < static_cast<int>(machines_.size()) && endM < 0; ++m)
        for (auto& [s, st] : member(*machines_[m].def, "states").items())
            for (auto& a : member(st, "actions"))
                if (endM < 0 && ends(m, a)) {
                    endM = m;
                    endState = s;
                }
    if (endM < 0) {
        report_.add(table("LevelCfg").file, "",
                    label_ + ": every step is reached but nothing ends the chapter (JChapterDone, "
                             "KLGameWin, a scene outside its levels, the ending's LoadWelcome)");
        return false;
    }
    if (!ended_) {
        report_.add(trees_[objs_[machines_[endM].obj].tree].file, where(endM, endState),
                    label_ + ": every step is reached but never the chapter's end");
        return false;
    }
    notes.push_back("solve: " + label_ + ": " + std::to_string(steps) + "/" +
                    std::to_string(steps) + " steps reached, and its end");
    return true;
}

}  // namespace

// Chapters are numbered from 0 without gaps: the loop stops at the first missing LevelCfg file.
// Each gets its own Solver, so no items or reached states carry over. A chapter that fails does
// not keep the next from being checked, since findings go to `report`.
void solveChapters(Content& content, Report& report, std::vector<std::string>& notes) {
    for (int c = 0; content.exists("Configs/LevelCfg" + std::to_string(c), {".json"}); ++c) {
        Solver solver(content, report, c);
        if (!solver.load(notes)) continue;
        solver.run();
        solver.judge(notes);
    }
}

}  // namespace contentcheck
