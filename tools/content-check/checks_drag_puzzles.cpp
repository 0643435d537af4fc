// Saved records two drag puzzles of one chapter must not share: a chapter
// keeps one Tower of Hanoi layout (hntList) and one map of piece places per
// board index (boardDic), so a second puzzle on the same record would take
// over the first one's pieces.
#include <map>

#include "game/minigames/board/board_manager.h"
#include "game/minigames/hanoi/hanoi_manager.h"
#include "tools/content-check/content_check.h"
#include "tools/content-check/tables.h"

namespace contentcheck {

namespace {

struct Place {
    std::string file, place;
};

void checkSharedRecords(Content& content, Report& report) {
    std::map<std::string, int> chapterOf;
    for (int c = 0; c < content.chapters(report); ++c)
        for (auto& row : goodRows(content, report, chapterTable("LevelCfg", c), "LevelVo"))
            chapterOf.emplace(row.textOr("SceneUrl"), c);
    std::map<int, Place> hanoi;                   // chapter -> the first tower
    std::map<std::pair<int, int>, Place> boards;  // (chapter, board index) -> the first board
    for (auto& tree : content.scenes(report)) {
        const std::string name = tree.resource.substr(tree.resource.rfind('/') + 1);
        auto chapter = chapterOf.find(name);
        if (chapter == chapterOf.end()) continue;
        const int c = chapter->second;
        forEachObject(tree, [&](const eng::Object& o) {
            const Place here{tree.file, o.path()};
            if (o.get<Tesk::JHanoiManager>()) {
                auto [it, first] = hanoi.emplace(c, here);
                if (!first)
                    report.add(here.file, here.place + ": JHanoiManager",
                               "a second Tower of Hanoi in chapter " + std::to_string(c + 1) +
                                   " shares the saved layout of " + it->second.file + ": " +
                                   it->second.place);
            }
            if (auto* b = o.get<Tesk::JBoardManagerBase>()) {
                auto [it, first] = boards.emplace(std::pair{c, b->boardIndex}, here);
                if (!first)
                    report.add(here.file, here.place + ": boardIndex",
                               "board index " + std::to_string(b->boardIndex) + " of chapter " +
                                   std::to_string(c + 1) + " is already the board of " +
                                   it->second.file + ": " + it->second.place);
            }
        });
    }
}

}  // namespace

void addDragPuzzleChecks(std::vector<Check>& out) {
    out.push_back({"shared-records",
                   "no two boards of a chapter share a board index, no chapter has two Towers of "
                   "Hanoi (their saved places would mix)",
                   checkSharedRecords});
}

}  // namespace contentcheck
