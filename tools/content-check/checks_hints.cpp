// The walkthrough and pop-up ids the level machines name: every node a
// machine reports is a node of its chapter's walkthrough, every node of a
// chapter with built scenes is reported by one of them, and every pop-up a
// machine shows is a row of the pop-up table.
#include <map>

#include "engine/fsm/fsm.h"
#include "tools/content-check/content_check.h"
#include "tools/content-check/tables.h"

namespace contentcheck {

namespace {

// One id named by a machine, kept with the file and place that a finding about it will show.
struct Use {
    std::string file, place;
    int id;
};

// Constant int parameters of one action type in a machine's states.
void collect(const eng::Json& machine, const char* action, const char* param,
             const std::string& file, const std::string& owner, std::vector<Use>& out) {
    // A machine that is no object, or has no states object, adds nothing to the list. The same
    // goes for a state without an actions array.
    if (!machine.is_object() || !machine.contains("states") || !machine["states"].is_object())
        return;
    for (auto& [state, def] : machine["states"].items()) {
        if (!def.is_object() || !def.contains("actions") || !def["actions"].is_array()) continue;
        for (auto& a : def["actions"])
            if (a.is_object() && a.value("type", "") == action && a.contains(param) &&
                a[param].is_number_integer())
                out.push_back({file, owner + ": state '" + state + "': " + action + "." + param,
                               a[param].get<int>()});
    }
}

void checkHintIds(Content& content, Report& report) {
    // Which chapter each level scene belongs to.
    std::map<std::string, int> chapterOf;
    // A scene listed by two chapters stays with the first one, because emplace does not replace an
    // existing entry.
    for (int c = 0; c < content.chapters(report); ++c)
        for (auto& row : goodRows(content, report, chapterTable("LevelCfg", c), "LevelVo"))
            chapterOf.emplace(row.textOr("SceneUrl"), c);
    std::map<int, std::set<int>> nodes;  // chapter -> walkthrough nodes
    for (int c = 0; c < content.chapters(report); ++c)
        for (auto& row : goodRows(content, report, chapterTable("AnswerCfg", c), "AnswerVo"))
            nodes[c].insert(row.intOr("NodeID"));
    std::set<int> popups;
    for (auto& row : goodRows(content, report, "Configs/PopUpCfg", "PopUpVo"))
        popups.insert(row.intOr("ID"));

    std::map<int, std::set<int>> reported;
    std::set<int> built;
    for (auto& tree : content.scenes(report)) {
        // Cuts the resource down to its last part: "Scenes/Room1" gives "Room1". Without a slash,
        // rfind gives npos, and npos + 1 wraps to 0, so the whole name stays.
        const std::string name = tree.resource.substr(tree.resource.rfind('/') + 1);
        auto chapter = chapterOf.find(name);
        std::vector<Use> pushes, shows;
        forEachObject(tree, [&](const eng::Object& o) {
            for (size_t i = 0; i < o.componentCount(); ++i) {
                auto* fsm = dynamic_cast<const eng::Fsm*>(o.component(i));
                if (!fsm) continue;
                // A machine lives either in a file of its own or inline in the scene; findings
                // name the file that holds its text.
                const bool inFile = !fsm->machine.path.empty();
                const eng::Json& machine = inFile ? content.json(fsm->machine.path, report, false)
                                                  : fsm->machine.inlineDoc();
                const std::string file = inFile ? fsm->machine.path + ".json" : tree.file;
                const std::string owner = o.path() + ": Fsm '" + fsm->name + "'";
                collect(machine, "JPushAnswer", "nodeIndex", file, owner, pushes);
                collect(machine, "JPopUp", "popUpID", file, owner, shows);
            }
        });
        // Pop-up ids are checked before the chapter is looked at, so scenes outside the level
        // tables are covered too.
        for (auto& u : shows)
            if (!popups.count(u.id))
                report.add(u.file, u.place,
                           "pop-up " + std::to_string(u.id) + " is no row of Configs/PopUpCfg");
        if (chapter == chapterOf.end()) continue;
        // Only chapters with at least one loaded scene enter the final search for unreported
        // steps.
        built.insert(chapter->second);
        for (auto& u : pushes) {
            if (!nodes[chapter->second].count(u.id))
                report.add(u.file, u.place,
                           "node " + std::to_string(u.id) + " is no node of " +
                               chapterTable("AnswerCfg", chapter->second));
            // An unknown node is recorded as well; this does no harm, since the loop below walks
            // the table's nodes and not the reported ones.
            reported[chapter->second].insert(u.id);
        }
    }
    // Runs after the scene loop because any scene of the chapter may report a node. With nodes 1,
    // 2, 3 in the table and 1, 3 reported, node 2 is the finding.
    for (int c : built)
        for (int node : nodes[c])
            if (!reported[c].count(node))
                report.add(chapterTable("AnswerCfg", c) + ".json", "node " + std::to_string(node),
                           "no level machine reports this step (JPushAnswer)");
}

}  // namespace

void addHintChecks(std::vector<Check>& out) {
    out.push_back({"hint-ids",
                   "walkthrough nodes and pop-up rows named by machines exist; every step of a "
                   "built chapter is reported",
                   checkHintIds});
}

}  // namespace contentcheck
