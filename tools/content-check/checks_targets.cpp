// Items are dropped on and dragged over scene objects by name: every name an
// item lists must be an object of some scene or prefab.
#include "tools/content-check/content_check.h"
#include "tools/content-check/tables.h"

namespace contentcheck {

namespace {

void checkUseTargets(Content& content, Report& report) {
    const std::set<std::string>& names = content.objectNames(report);
    for (int c = 0; c < content.chapters(report); ++c) {
        const std::string resource = chapterTable("BagItemCfg", c);
        for (auto& item : goodRows(content, report, resource, "BagItemVo"))
            for (const char* member : {"UseTarget", "Triggers"}) {
                auto it = item.json->find(member);
                if (it == item.json->end()) continue;
                for (size_t i = 0; i < it->size(); ++i) {
                    const std::string name = (*it)[i].get<std::string>();
                    if (!names.count(name))
                        report.add(resource + ".json",
                                   item.place + ": " + member + "[" + std::to_string(i) + "]",
                                   "'" + name + "' is no object of any scene or prefab", name);
                }
            }
    }
}

}  // namespace

void addTargetChecks(std::vector<Check>& out) {
    out.push_back({"use-targets",
                   "every UseTarget and Triggers name is an object of some scene or prefab",
                   checkUseTargets});
}

}  // namespace contentcheck
