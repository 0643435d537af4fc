// The table-driven puzzles: every context names a record of its scene's
// chapter that its kind can play and solve, every cell index lies inside its
// puzzle, the add-ons have what they draw with (line templates with their
// growing line, markers, objects, a label), and saved states beside the
// replays fit their records.
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/files.h"
#include "engine/core/json_read.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/game_records.h"
#include "game/minigames/addtions/addtion_helpers.h"
#include "game/minigames/addtions/cut_obj_anim_com.h"
#include "game/minigames/addtions/game_play_addition_point_line.h"
#include "game/minigames/addtions/game_play_additon_order_show.h"
#include "game/minigames/addtions/game_play_additon_toggle.h"
#include "game/minigames/addtions/game_play_addtion_text_input.h"
#include "game/minigames/addtions/point_line_com.h"
#include "game/minigames/core/game_play_factory.h"
#include "game/minigames/core/i_game_play.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/core/j_game_play_context.h"
#include "game/minigames/drivers/j_exchange_com.h"
#include "tools/content-check/content_check.h"
#include "tools/content-check/tables.h"

namespace contentcheck {

namespace {

// A puzzle record as the game's rules take it, with the table file and row to name in findings.
struct PuzzleRow {
    Tesk::MTAnswervo vo;
    std::string file, place;
};

// A missing member or one that is no array gives an empty list. Values that are not integers are
// left out and the rest move up: [4, "x", 7] becomes 4, 7.
std::vector<int> ints(const eng::Json& row, const char* member) {
    std::vector<int> out;
    if (auto it = row.find(member); it != row.end() && it->is_array())
        for (auto& v : *it)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// chapter -> record id -> row
using Records = std::map<int, std::map<int, PuzzleRow>>;

// Reads the puzzle tables of all chapters. A chapter without a good row gets no entry in the
// result, so lookups by chapter must allow for a miss.
Records loadRecords(Content& content, Report& report) {
    Records out;
    for (int c = 0; c < content.chapters(report); ++c) {
        const std::string resource = chapterTable("MTAnswerCfg", c);
        for (auto& row : goodRows(content, report, resource, "MTAnswervo")) {
            PuzzleRow p;
            const eng::Json& j = *row.json;
            p.vo.ID = row.intOr("ID");
            p.vo.InitIntArray = ints(j, "InitIntArray");
            p.vo.AnswerIntArray = ints(j, "AnswerIntArray");
            p.vo.SplitIntArray = ints(j, "SplitIntArray");
            p.vo.AnswerTypeCount = row.intOr("AnswerTypeCount");
            p.vo.IsCheckATime = j.value("IsCheckATime", false);
            p.file = resource + ".json";
            p.place = row.place;
            // The first row with an id wins; a later row with the same id in that chapter is not
            // stored. The same id in another chapter is a separate record.
            out[c].emplace(p.vo.ID, std::move(p));
        }
    }
    return out;
}

// Which chapter each level scene belongs to; other scenes play on chapter 0,
// the one a fresh start selects.
std::map<std::string, int> sceneChapters(Content& content, Report& report) {
    std::map<std::string, int> out;
    for (int c = 0; c < content.chapters(report); ++c)
        for (auto& row : goodRows(content, report, chapterTable("LevelCfg", c), "LevelVo"))
            out.emplace(row.textOr("SceneUrl"), c);
    return out;
}

std::string where(const eng::Object& o, const char* type) {
    return o.path() + ": " + type;
}

// A puzzle found in a scene or prefab, for the saved-state check.
struct Use {
    // Stored under chapter and record id; the play type is what the saved-state check needs to
    // build the rule for that record.
    int chapter;
    Tesk::PlayType type;
};

// Finds the context's record, lets the game's own rules judge it, then checks the cells below the
// context. A bad play type or a missing record ends the check early, because the later steps
// depend on both.
void checkContext(const LoadedTree& tree, const eng::Object& o, const Tesk::JGamePlayContext& c,
                  const std::vector<int>& chapters, const Records& records, Report& report,
                  std::map<std::pair<int, int>, Use>& uses) {
    const std::string at = where(o, "JGamePlayContext");
    if (!Tesk::minigame::IsPlayType(static_cast<int>(c.playType))) {
        report.add(tree.file, at + ".playType",
                   std::to_string(static_cast<int>(c.playType)) + " is no play type (0..7)");
        return;
    }
    const PuzzleRow* row = nullptr;
    int chapter = -1;
    // The first chapter in the list that has the record is taken. A scene passes one chapter; a
    // prefab passes all of them, so for it the lowest chapter with that id counts.
    for (int ch : chapters) {
        auto t = records.find(ch);
        if (t == records.end()) continue;
        if (auto r = t->second.find(c.mtIndex); r != t->second.end()) {
            row = &r->second;
            chapter = ch;
            break;
        }
    }
    if (!row) {
        std::string in;
        for (int ch : chapters) in += (in.empty() ? "" : " or ") + chapterTable("MTAnswerCfg", ch);
        report.add(tree.file, at + ".mtIndex",
                   std::to_string(c.mtIndex) + " is no record of " + in);
        return;
    }
    // The first puzzle seen for a record sets its play type, as emplace keeps the existing entry.
    // Scenes are visited before prefabs, so a scene's puzzle comes ahead of a close-up's.
    uses.emplace(std::make_pair(chapter, c.mtIndex), Use{chapter, c.playType});
    const char* kind = Tesk::minigame::PlayTypeName(c.playType);
    // Problems are filed under the table row, with the puzzle that plays it in the text. A record
    // played by two puzzles is judged for each, since what is wrong with it depends on the play
    // type.
    for (const auto& p : Tesk::minigame::CheckRecord(c.playType, row->vo))
        report.add(row->file, row->place,
                   std::string("as ") + kind + " (" + tree.file + ": " + o.path() + "): " + p.what +
                       (p.refused ? "; the puzzle is refused" : ""));

    // The start state gives the number of positions: with 9 values in InitIntArray, cell indexes 0
    // to 8 are inside and 9 is reported.
    const size_t stateLen = row->vo.InitIntArray.size();
    for (const Tesk::JGamePlayCell* cell : o.getAllInChildren<Tesk::JGamePlayCell>(true)) {
        const std::string cat = where(cell->object(), "JGamePlayCell") + ".index";
        const int i = cell->index;
        // The index is a position only for some play types. For GameMms it is a key instead,
        // checked only on cells that respond to clicks: -1 to 9 and 11 pass, 10 does not. Cells of
        // the remaining types are not checked.
        if (Tesk::minigame::CellsArePositions(c.playType)) {
            if (i < 0 || static_cast<size_t>(i) >= stateLen)
                report.add(tree.file, cat,
                           std::to_string(i) + " is outside the " + std::to_string(stateLen) +
                               " positions of record " + std::to_string(c.mtIndex));
        } else if (c.playType == Tesk::PlayType::GameMms && cell->isResponseClick &&
                   !(i >= -1 && i <= 11 && i != 10)) {
            report.add(tree.file, cat,
                       std::to_string(i) + " is no code pad key (0..9, -1 delete, 11 confirm)");
        }
    }
}

// Runs on every object, with or without a context, because the add-ons may sit on other objects
// than the puzzle itself.
void checkAddtions(const LoadedTree& tree, const eng::Object& o, Report& report) {
    using namespace Tesk;
    // The template is tested step by step, first the prefab and its root and then the component,
    // as each test uses what the one before found.
    if (auto* line = o.get<GamePlayAddition_PointLine>()) {
        const std::string at = where(o, "GamePlayAddition_PointLine");
        if (!line->linePrefab || !line->linePrefab->root)
            report.add(tree.file, at + ".linePrefab", "no line template");
        else if (!line->linePrefab->root->get<PointLineCom>())
            report.add(tree.file, at + ".linePrefab",
                       "the template '" + line->linePrefab->name + "' has no PointLineCom");
        for (size_t i = 0; i < line->pointTransAry.size(); ++i)
            if (!line->pointTransAry[i])
                report.add(tree.file, at + ".pointTransAry[" + std::to_string(i) + "]", "no point");
    }
    // An empty marker list is one finding; in a filled list each empty slot is reported with its
    // own index.
    if (auto* show = o.get<GamePlayAdditon_OrderShow>()) {
        const std::string at = where(o, "GamePlayAdditon_OrderShow");
        if (show->srAry.empty()) report.add(tree.file, at + ".srAry", "no markers");
        for (size_t i = 0; i < show->srAry.size(); ++i)
            if (!show->srAry[i])
                report.add(tree.file, at + ".srAry[" + std::to_string(i) + "]", "no sprite renderer");
    }
    for (auto* toggle : o.getAll<GamePlayAdditon_Toggle>())
        for (size_t i = 0; i < toggle->objArray.size(); ++i)
            if (!toggle->objArray[i])
                report.add(tree.file, where(o, "GamePlayAdditon_Toggle") + ".objArray[" +
                                          std::to_string(i) + "]",
                           "no object");
    // Two children are the minimum: one item and the fixed last child.
    if (o.get<CutObjAnimCom>() && o.childCount() < 2)
        report.add(tree.file, where(o, "CutObjAnimCom"),
                   "a drum needs its items and a last, fixed child (" + std::to_string(o.childCount()) +
                       " children)");
    // LabelText takes a pointer to a non-const object, hence the cast; the object is only asked
    // for its label here.
    if (o.get<GamePlayAddtion_TextInput>() && !minigame::LabelText(const_cast<eng::Object*>(&o)))
        report.add(tree.file, where(o, "GamePlayAddtion_TextInput"),
                   "no text on the object to show the typed code in");
    // The context must exist and be of the GamePinTu type; a piece under any other puzzle gives
    // the same finding as one with no context.
    if (o.get<JExchangeCom>()) {
        auto* c = o.getInParent<JGamePlayContext>();
        if (!c || c->playType != PlayType::GamePinTu)
            report.add(tree.file, where(o, "JExchangeCom"), "no GamePinTu context above the piece");
    }
    if (auto* cell = o.get<JGamePlayCell>(); cell && !o.getInParent<JGamePlayContext>())
        report.add(tree.file, where(o, "JGamePlayCell"), "no JGamePlayContext above the cell");
}

// Saves shipped beside replays (Replays/NAME.save.json, the save's own JSON):
// each puzzle state must fit the record its chapter's puzzle plays.
void checkSavedStates(Content& content, const Records& records,
                      const std::map<std::pair<int, int>, Use>& uses, Report& report) {
    const std::filesystem::path dir = content.root() / "Replays";
    std::error_code ec;
    // Content without a Replays folder has no saves to check. The error code keeps a failed lookup
    // from throwing, here and when the folder is opened.
    if (!std::filesystem::is_directory(dir, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // ".save.json" is 10 characters long. The length is tested first because a shorter name
        // would make the subtraction wrap round and substr throw.
        if (name.size() < 10 || name.substr(name.size() - 10) != ".save.json") continue;
        const std::string file = "Replays/" + name;
        eng::Json save;
        std::string why;
        const auto text = eng::files::read(entry.path());
        if (!text || !eng::parseJsonText(*text, save, why)) continue;  // the save's own test reads it
        if (!save.is_object() || !save.contains("datas") || !save["datas"].is_array()) continue;
        // The place in datas is the chapter number, counted from 0 as in the record tables.
        for (size_t c = 0; c < save["datas"].size(); ++c) {
            const eng::Json& data = save["datas"][c];
            if (!data.is_object() || !data.contains("puzzleDic") || !data["puzzleDic"].is_object())
                continue;
            for (auto& [key, value] : data["puzzleDic"].items()) {
                const std::string place =
                    "datas[" + std::to_string(c) + "].puzzleDic." + key;
                int id = 0;
                // stoi throws when the key does not start with a number or the number does not fit
                // an int; both become a finding and the loop goes on with the next key.
                try {
                    id = std::stoi(key);
                } catch (...) {
                    report.add(file, place, "a puzzle key is a record id");
                    continue;
                }
                std::vector<int> state;
                if (value.is_array())
                    for (auto& v : value)
                        if (v.is_number_integer()) state.push_back(v.get<int>());
                if (state.empty()) continue;  // a reset puzzle
                // A record missing from the chapter is reported even if no puzzle uses it.
                auto t = records.find(static_cast<int>(c));
                const PuzzleRow* r = nullptr;
                if (t != records.end())
                    if (auto it = t->second.find(id); it != t->second.end()) r = &it->second;
                if (!r) {
                    report.add(file, place, "no record " + std::to_string(id) + " in " +
                                                chapterTable("MTAnswerCfg", static_cast<int>(c)));
                    continue;
                }
                auto u = uses.find({static_cast<int>(c), id});
                // No scene or prefab plays this record, so there is no play type to judge the
                // state by.
                if (u == uses.end()) continue;
                std::string why2;
                // The game's own rule object decides whether the state fits. When none can be made
                // for the record, the state is not judged.
                auto rule = Tesk::minigame::CreateGamePlay(u->second.type, r->vo, why2);
                if (rule && !rule->FitsState(state))
                    report.add(file, place,
                               "a state of " + std::to_string(state.size()) +
                                   " values does not fit record " + std::to_string(id) + " (" +
                                   Tesk::minigame::PlayTypeName(u->second.type) +
                                   "): the game drops it");
            }
        }
    }
}

// The order matters: records are loaded first, the visits then fill uses, and the saved states are
// compared last, when every puzzle has been seen.
void checkPuzzles(Content& content, Report& report) {
    const Records records = loadRecords(content, report);
    const auto chapterOf = sceneChapters(content, report);
    std::vector<int> all;
    for (int c = 0; c < content.chapters(report); ++c) all.push_back(c);
    std::map<std::pair<int, int>, Use> uses;
    // One walk per tree does both jobs: contexts are checked against the given chapters, add-ons
    // without regard to the chapter.
    auto visit = [&](const LoadedTree& tree, std::vector<int> chapters) {
        forEachObject(tree, [&](const eng::Object& o) {
            if (auto* c = o.get<Tesk::JGamePlayContext>())
                checkContext(tree, o, *c, chapters, records, report, uses);
            checkAddtions(tree, o, report);
        });
    };
    for (auto& tree : content.scenes(report)) {
        const std::string name = tree.resource.substr(tree.resource.rfind('/') + 1);
        auto it = chapterOf.find(name);
        // The braces make a list holding one chapter number: a scene of chapter 3 passes the list
        // 3, not three entries.
        visit(tree, {it == chapterOf.end() ? 0 : it->second});
    }
    // A prefab (a close-up) may open in any chapter: its record must be in one.
    for (auto& tree : content.prefabs(report)) visit(tree, all);
    checkSavedStates(content, records, uses, report);
}

}  // namespace

// Registered as a single check because the saved states can only be judged with the play types
// gathered from the contexts in the same run.
void addPuzzleChecks(std::vector<Check>& out) {
    out.push_back({"puzzles",
                   "puzzle contexts name playable records of their chapter, cells lie inside their "
                   "puzzle, add-ons have their templates, markers and labels, saved states fit",
                   checkPuzzles});
}

}  // namespace contentcheck
