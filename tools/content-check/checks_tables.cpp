// The content tables: shape and column types, unique keys, and every id,
// resource and scene name a row refers to.
#include <algorithm>
#include <map>
#include <set>

#include "game/flow/kl_config.h"
#include "game/flow/recipe_loops.h"
#include "tools/content-check/content_check.h"
#include "tools/content-check/tables.h"

namespace contentcheck {

namespace {

// Checks the game's configuration tables and settings assets against each other and against the
// resources they name. The row check reads the raw tables and reports shape, column types and
// repeated keys; the content checks then work on the rows that goodRows returns, mostly indexed by
// ID, and follow references from items to recipes and dialogs, and from levels to scenes and
// walkthrough nodes. Tables that belong to a chapter are checked chapter by chapter, so an ID has
// to exist in the same chapter's tables. Problems are added to the Report, and checking goes on.
std::string q(const std::string& s) {
    return "'" + s + "'";
}

// A missing member and one that is no array both give an empty list, so callers see them as a
// length of 0. The elements are converted without a type test here.
std::vector<int> ints(const Row& r, const std::string& member) {
    std::vector<int> out;
    if (auto it = r.json->find(member); it != r.json->end() && it->is_array())
        for (auto& v : *it) out.push_back(v.get<int>());
    return out;
}

std::map<int, Row> byId(Content& content, Report& report, const std::string& resource,
                        const std::string& rec, const std::string& key = "ID") {
    std::map<int, Row> out;
    // emplace leaves an existing entry alone, so of two rows with ID 5 the first one stays, in
    // line with the rule that checkRows states in its message. A row without the key is filed
    // under 0. The map also makes callers visit rows in order of ID.
    for (auto& r : goodRows(content, report, resource, rec)) out.emplace(r.intOr(key, 0), r);
    return out;
}

// Uses the raw table and not goodRows, because the malformed rows are the ones to be reported
// here.
void checkRows(Content& content, Report& report) {
    for (auto& t : allTables(content, report)) {
        const Table& table = content.table(t.resource, report);
        if (!table.rows.is_array()) continue;
        const Record& rec = record(t.record);
        std::set<std::string> seen;
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const eng::Json& row = table.rows[i];
            const std::string place = "row " + std::to_string(i);
            if (!row.is_object()) {
                report.add(table.file, place, "a row must be an object");
                // The column and key tests below need an object.
                continue;
            }
            // Goes from the row's members to the record's columns, so it finds unknown and
            // mistyped members. A column that the row leaves out is not reported here, apart from
            // the key.
            for (auto& [member, value] : row.items()) {
                const Kind* k = rec.column(member);
                if (!k)
                    report.add(table.file, place + ": " + member, "not a column of " + rec.name);
                else if (!isKind(value, *k))
                    report.add(table.file, place + ": " + member,
                               std::string("expected ") + kindName(*k));
            }
            auto key = row.find(rec.key);
            if (key == row.end()) {
                report.add(table.file, place, "no key " + rec.key);
            } else if (!seen.insert(key->dump()).second) {
                report.add(table.file, place,
                           "repeated key " + rec.key + " " + key->dump() + " (the first row wins)");
            }
        }
    }
}

// An icon may be a picture of its own under Sprites/Items or an entry of the item atlas. The bare
// name is expected, so an empty name or one with a slash is refused before either place is
// searched.
bool isItemSprite(Content& content, Report& report, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return false;
    if (content.exists("Sprites/Items/" + name, {".png"})) return true;
    const eng::Json& atlas = content.json("SpriteAtlas/ItemAtlas", report, false);
    // The order of these tests matters: each level must be known to exist and to be an object
    // before the constant JSON is indexed further.
    return atlas.is_object() && atlas.contains("sprites") && atlas["sprites"].is_object() &&
           atlas["sprites"].contains(name);
}

void checkItems(Content& content, Report& report) {
    for (int c = 0; c < content.chapters(report); ++c) {
        const std::string file = chapterTable("BagItemCfg", c) + ".json";
        // The recipes and dialogs are indexed once per chapter, before the loop over that
        // chapter's items.
        auto recipes =
            byId(content, report, chapterTable("BagItemCombineCfg", c), "BagItemCombineVo");
        auto dialogs = byId(content, report, chapterTable("DialogCfg", c), "DialogVo");
        for (auto& [id, item] : byId(content, report, chapterTable("BagItemCfg", c), "BagItemVo")) {
            const std::string icon = item.textOr("IconUrl");
            if (!isItemSprite(content, report, icon))
                report.add(file, item.place + ": IconUrl",
                           q(icon) + " is no sprite of Sprites/Items", icon);
            // The recipe number is looked at only for items marked as combinable; on other items
            // it has no effect on this check.
            if (item.json->value("IsCanCombine", false)) {
                const int recipe = item.intOr("CombineItemID");
                auto r = recipes.find(recipe);
                if (r == recipes.end()) {
                    report.add(
                        file, item.place + ": CombineItemID",
                        std::to_string(recipe) + " is no recipe of chapter " + std::to_string(c));
                } else {
                    // The link has to hold both ways: the item names the recipe, and the recipe
                    // must list the item as an ingredient. If item 3 names recipe 7 and recipe 7
                    // lists 4 and 5, this is reported.
                    auto in = ints(r->second, "Items");
                    if (std::find(in.begin(), in.end(), id) == in.end())
                        report.add(file, item.place + ": CombineItemID",
                                   "recipe " + std::to_string(recipe) + " does not list this item");
                }
            }
            // Zero and negative numbers stand for no dialog and are not looked up.
            if (const int dialog = item.intOr("DialogID"); dialog > 0 && !dialogs.count(dialog))
                report.add(
                    file, item.place + ": DialogID",
                    std::to_string(dialog) + " is no dialog of chapter " + std::to_string(c));
            // ShowUrl is relative to the close-up folder, so "Box" is looked for as
            // "Prefabs/Feature/Box". CustomPrefab below is used as a full resource name. Either
            // may be empty.
            if (const std::string show = item.textOr("ShowUrl"); !show.empty()) {
                const std::string prefab = "Prefabs/Feature/" + show;
                if (!content.exists(prefab, {".json"}))
                    report.add(file, item.place + ": ShowUrl", "no close-up prefab " + q(prefab),
                               prefab);
            }
            if (const std::string custom = item.textOr("CustomPrefab");
                !custom.empty() && !content.exists(custom, {".json"}))
                report.add(file, item.place + ": CustomPrefab", "no prefab " + q(custom), custom);
        }
    }
}

// The same test the game makes when it loads the tables.
void checkRecipeLoops(const std::string& file, const std::map<int, Row>& items,
                      const std::map<int, Row>& recipes, Report& report) {
    // One step links an ingredient, its recipe and the item that comes out. If item 3 makes item 4
    // by recipe 7, and item 4 makes item 3 by recipe 8, the steps {3, 7, 4} and {4, 8, 3} close a
    // loop. Items whose recipe does not exist add no step; checkItems reports those.
    std::vector<Tesk::RecipeStep> steps;
    for (auto& [id, item] : items)
        if (item.json->value("IsCanCombine", false))
            if (auto r = recipes.find(item.intOr("CombineItemID")); r != recipes.end())
                steps.push_back({id, r->first, r->second.intOr("ItemID")});
    for (const auto& loop : Tesk::RecipeLoops(steps))
        report.add(
            file, recipes.at(loop.front().recipe).place + ": ItemID",
            Tesk::DescribeRecipeLoop(loop) + " combines for ever (the game refuses these recipes)");
}

void checkRecipes(Content& content, Report& report) {
    for (int c = 0; c < content.chapters(report); ++c) {
        const std::string file = chapterTable("BagItemCombineCfg", c) + ".json";
        auto items = byId(content, report, chapterTable("BagItemCfg", c), "BagItemVo");
        auto recipes =
            byId(content, report, chapterTable("BagItemCombineCfg", c), "BagItemCombineVo");
        // Loops concern the chapter's recipes as a whole, so they are looked for once, before the
        // recipes are checked one by one.
        checkRecipeLoops(file, items, recipes, report);
        for (auto& [id, r] : recipes) {
            const std::string chapter = " is no item of chapter " + std::to_string(c);
            if (!items.count(r.intOr("ItemID")))
                report.add(file, r.place + ": ItemID", std::to_string(r.intOr("ItemID")) + chapter);
            auto in = ints(r, "Items");
            if (in.empty())
                report.add(file, r.place + ": Items", "a recipe needs at least one ingredient");
            // The two lists belong together by position. Items [3, 4] with ItemNums [1] is
            // reported, and a missing ItemNums counts as length 0.
            if (in.size() != ints(r, "ItemNums").size())
                report.add(file, r.place + ": ItemNums", "Items and ItemNums differ in length");
            for (size_t i = 0; i < in.size(); ++i)
                if (!items.count(in[i]))
                    report.add(file, r.place + ": Items[" + std::to_string(i) + "]",
                               std::to_string(in[i]) + chapter);
        }
    }
}

// Collects the distinct node numbers of a chapter. Several rows may share a node, and the set
// keeps it once. checkLevels looks up references in it, and checkWalkthrough looks for the
// starting node.
std::set<int> nodes(Content& content, Report& report, int c) {
    std::set<int> out;
    for (auto& a : goodRows(content, report, chapterTable("AnswerCfg", c), "AnswerVo"))
        out.insert(a.intOr("NodeID"));
    return out;
}

void checkLevels(Content& content, Report& report) {
    content.scenes(report);  // reads the build list
    for (int c = 0; c < content.chapters(report); ++c) {
        const std::string file = chapterTable("LevelCfg", c) + ".json";
        auto levels = byId(content, report, chapterTable("LevelCfg", c), "LevelVo");
        // Without an array of rows the map is empty, and the two reports about levels 1 and 0
        // would only repeat that the table itself is unusable.
        if (!content.table(chapterTable("LevelCfg", c), report).rows.is_array()) continue;
        if (!levels.count(1)) report.add(file, "", "no level 1 (the chapter card leads there)");
        if (!levels.count(0))
            report.add(file, "", "no level 0 (a fresh or reset chapter resumes there)");
        const std::set<int> answerNodes = nodes(content, report, c);
        for (auto& [id, lv] : levels) {
            // Only a positive AnswerID refers to a walkthrough node; 0 or less passes as no
            // reference.
            if (const int node = lv.intOr("AnswerID"); node > 0 && !answerNodes.count(node))
                report.add(file, lv.place + ": AnswerID",
                           std::to_string(node) + " is no walkthrough node");
            const std::string scene = lv.textOr("SceneUrl");
            if (content.settings().sceneIndex(scene) < 0)
                report.add(
                    file, lv.place + ": SceneUrl",
                    "scene " + q(scene) + " is not in the build list of ProjectSettings.json",
                    scene);
        }
    }
}

void checkWalkthrough(Content& content, Report& report) {
    for (int c = 0; c < content.chapters(report); ++c) {
        const std::string file = chapterTable("AnswerCfg", c) + ".json";
        auto rows = goodRows(content, report, chapterTable("AnswerCfg", c), "AnswerVo");
        for (auto& a : rows)
            if (const std::string img = a.textOr("TipImg");
                !img.empty() && !content.exists(img, {".png"}))
                report.add(file, a.place + ": TipImg", "no picture " + q(img), img);
        const std::set<int> n = nodes(content, report, c);
        // An empty set means the chapter has no usable walkthrough rows, which is not reported
        // here. As soon as there is one node, node 1 must be among them.
        if (!n.empty() && !n.count(1))
            report.add(file, "", "no node 1 (where a fresh chapter starts)");
    }
}

// Keeps empty pieces, because the position of a piece says which dialog line it belongs to: "a||b"
// gives "a", "" and "b". The result has at least one piece, since even an empty string gives one
// empty piece.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t bar = s.find('|', start);
        // When no bar is left, bar is npos and the length is far too large; substr cuts it at the
        // end of the string, which gives the last piece.
        out.push_back(s.substr(start, bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

void checkDialogs(Content& content, Report& report) {
    for (int c = 0; c < content.chapters(report); ++c) {
        const std::string file = chapterTable("DialogCfg", c) + ".json";
        for (auto& [id, d] : byId(content, report, chapterTable("DialogCfg", c), "DialogVo")) {
            // HeadIndex sets the number of lines that the other columns must match. "0|1|0" asks
            // for three entries, so a LangTxt of "Hi|Yes" in any language is reported with 2
            // against 3.
            const size_t lines = split(d.textOr("HeadIndex")).size();
            // The row is captured under a new name because d is a structured binding, which C++17
            // does not let a lambda capture directly.
            auto counts = [&, &dialog = d](const std::string& member, size_t n) {
                if (n != lines)
                    report.add(file, dialog.place + ": " + member,
                               std::to_string(n) + " entries where HeadIndex has " +
                                   std::to_string(lines) + " (the dialog would not open)");
            };
            counts("HeadUrl", split(d.textOr("HeadUrl")).size());
            for (const char* member : {"LangTxt", "LangName"}) {
                auto it = d.json->find(member);
                // A missing text column is passed over, so only the languages that are present are
                // counted.
                if (it == d.json->end()) continue;
                for (auto& [code, text] : it->items()) {
                    auto parts = split(text.get<std::string>());
                    counts(std::string(member) + "." + code, parts.size());
                    // Blank pieces are looked for only in the spoken text; an empty speaker name
                    // is allowed as long as the count agrees.
                    if (std::string(member) == "LangTxt")
                        for (auto& p : parts)
                            if (p.find_first_not_of(" \t\xe3\x80\x80") == std::string::npos) {
                                report.add(file, d.place + ": LangTxt." + code,
                                           "an empty line ends the dialog early");
                                // One report per language is enough, however many blank lines
                                // follow.
                                break;
                            }
                }
            }
            // An empty portrait entry is allowed and still fills its place in the count above.
            for (auto& url : split(d.textOr("HeadUrl")))
                if (!url.empty() && !content.exists(url, {".png"}))
                    report.add(file, d.place + ": HeadUrl", "no portrait " + q(url), url);
        }
    }
}

void checkPopUps(Content& content, Report& report) {
    const std::string file = "Configs/PopUpCfg.json";
    auto popups = byId(content, report, "Configs/PopUpCfg", "PopUpVo");
    // Stops before the search for row 1002, which would otherwise be reported missing whenever the
    // table is no array.
    if (!content.table("Configs/PopUpCfg", report).rows.is_array()) return;
    if (!popups.count(1002)) report.add(file, "", "no row 1002 (the coin notice)");
    for (auto& [id, p] : popups) {
        if (const int type = p.intOr("PopUpType"); type != 0 && type != 1)
            report.add(file, p.place + ": PopUpType",
                       std::to_string(type) + " is neither 0 (banner) nor 1 (box)");
        // The style test above applies to every row, but only the coin notice has to contain the
        // ## mark, and each of its translations is tested by itself.
        if (id != 1002 || !p.json->contains("LangTxt")) continue;
        for (auto& [code, text] : (*p.json)["LangTxt"].items())
            if (text.get<std::string>().find("##") == std::string::npos)
                report.add(file, p.place + ": LangTxt." + code, "no ## for the coin count");
    }
}

void checkBallHoles(Content& content, Report& report) {
    for (auto& [id, r] : byId(content, report, "Configs/BallHoleCfg", "BallHoleVo")) {
        const std::string file = "Configs/BallHoleCfg.json";
        if (const int t = r.intOr("ItemType"); t < 0 || t > 2)
            report.add(file, r.place + ": ItemType",
                       std::to_string(t) + " is not 0 (ball), 1 (hole) or 2 (barrier)");
        if (const int d = r.intOr("HoleDir"); d < 0 || d > 3)
            report.add(file, r.place + ": HoleDir", std::to_string(d) + " is not a side 0..3");
        // ints returns an empty list for a missing or non-array InitPos, so those cases end up in
        // this report too.
        if (ints(r, "InitPos").size() != 2)
            report.add(file, r.place + ": InitPos", "expected a cell [x, y]");
    }
}

void checkChannels(Content& content, Report& report) {
    const std::string file = "Configs/ChannelPlatformCfg.json";
    // Gathers the platform names during the first loop, so the default row can be looked for once
    // all rows have been read.
    std::set<std::string> names;
    for (auto& p : goodRows(content, report, "Configs/ChannelPlatformCfg", "ChannerlPlatformVo")) {
        names.insert(p.textOr("Name"));
        const std::string path = p.textOr("ChannelCfgPath");
        if (!eng::Resources::isSafeName(path))
            report.add(file, p.place + ": ChannelCfgPath", q(path) + " is not a resource path");
    }
    // The default row is asked for only if the table is an array, so an unusable table does not
    // bring a second report.
    if (content.table("Configs/ChannelPlatformCfg", report).rows.is_array() &&
        !names.count("default"))
        report.add(file, "", "no row \"default\"");
    for (auto& t : allTables(content, report)) {
        // The channel tables are picked by their record type and not by a fixed list of file
        // names, so another table with this record is covered without a change here.
        if (t.record != "ChannelInfoVo") continue;
        for (auto& r : goodRows(content, report, t.resource, t.record)) {
            // A row without Type is read as -1, which is an accepted value, so leaving it out is
            // no error.
            const int type = r.intOr("Type", -1);
            if (type < -1 || type > 1)
                report.add(t.resource + ".json", r.place + ": Type",
                           std::to_string(type) + " is not -1, 0 or 1");
            // Info is taken as a prefab name only when Type is 1; for other types its content is
            // not judged.
            if (const std::string info = r.textOr("Info");
                type == 1 && !content.exists(info, {".json"}))
                report.add(t.resource + ".json", r.place + ": Info", "no prefab " + q(info), info);
        }
    }
}

// The settings assets: every setting present with its type, and the sounds they name.
void checkSettings(Content& content, Report& report) {
    // One expected setting. The type is a word that isType turns into a test, and the same word
    // goes into the message when the value does not fit.
    struct Setting {
        const char* name;
        const char* type;  // "int", "bool", "text", "number", "number[2]"
    };
    auto isType = [](const eng::Json& v, std::string_view type) {
        if (type == "int") return isKind(v, Kind::Int);
        if (type == "bool") return v.is_boolean();
        if (type == "text") return v.is_string();
        if (type == "number") return v.is_number();
        // The pair of numbers is the fallback for every word not tested above. A new type word
        // needs its own line before this one, or its values will be checked as a pair. The size is
        // tested before the elements are read.
        return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
    };
    // This list is used in both directions: a setting listed here must be in the asset, and a
    // member of the asset that is not listed is reported. A new setting therefore has to be added
    // in both places.
    const std::vector<std::pair<const char*, std::vector<Setting>>> assets = {
        {"KLConfig",
         {{"m_KLStageTransitionInterval", "number"},
          {"m_AudioRootPath", "text"},
          {"mTXAudio", "text"},
          {"mPickupAudio", "text"},
          {"mBGMusic", "text"},
          {"mIsDialogRetract", "bool"},
          {"mDefaultCoins", "int"},
          {"mAnswerCoins", "int"},
          {"mSkipGameCoins", "int"},
          {"mVedioCoins", "int"},
          {"mProjCount", "int"},
          {"mDefaultProjIndex", "int"},
          {"mPluginKey", "text"}}},
        {"VTEngineConfig",
         {{"m_ReferenceResolution", "number[2]"},
          {"m_ScreenAdaptationEnum", "int"},
          {"m_UseEventSystem", "bool"},
          {"m_CameraFar", "number"},
          {"m_AssemblyName", "text"},
          {"m_LaunchClassName", "text"},
          {"CameraPosZ", "number"}}},
    };
    for (auto& [asset, settings] : assets) {
        const eng::Json& doc = content.json(asset, report);
        const std::string file = std::string(asset) + ".json";
        // A null document has no settings to compare, and going on would report a wrong shape for
        // it.
        if (doc.is_null()) continue;
        if (!doc.is_object()) {
            report.add(file, "", "expected an object of settings");
            continue;
        }
        for (auto& s : settings) {
            if (!doc.contains(s.name))
                report.add(file, s.name, "missing");
            else if (!isType(doc[s.name], s.type))
                report.add(file, s.name, std::string("expected ") + s.type);
        }
        // The opposite direction: catches misspelt or left-over members, which the loop over the
        // expected settings cannot see.
        for (auto& [member, _] : doc.items()) {
            bool known = false;
            for (auto& s : settings) known = known || member == s.name;
            if (!known) report.add(file, member, "not a setting");
        }
    }
    // From here on the values of KLConfig are judged. Presence and type were reported above, so
    // the tests below skip a setting that is missing or of the wrong type instead of reporting it
    // again.
    const eng::Json& kl = content.json("KLConfig", report);
    if (!kl.is_object()) return;
    const int chapters = content.chapters(report);
    // The limits are compared as double, so a number too large for int still counts as out of
    // range and is not cut down first.
    if (kl.contains("mProjCount") && isKind(kl["mProjCount"], Kind::Int) &&
        (kl["mProjCount"].get<double>() < 1 ||
         kl["mProjCount"].get<double>() > Tesk::KLConfig::kMaxProjCount))
        report.add("KLConfig.json", "mProjCount",
                   "outside 1.." + std::to_string(Tesk::KLConfig::kMaxProjCount));
    if (kl.contains("mDefaultProjIndex") && kl["mDefaultProjIndex"].is_number_integer()) {
        const int first = kl["mDefaultProjIndex"].get<int>();
        // Chapters count from 0: with three chapters, 0 to 2 pass and 3 is reported.
        if (first < 0 || first >= chapters)
            report.add("KLConfig.json", "mDefaultProjIndex", "outside the chapters");
    }
    const std::string root = kl.value("m_AudioRootPath", std::string());
    for (const char* field : {"mTXAudio", "mPickupAudio", "mBGMusic"}) {
        if (!kl.contains(field) || !kl[field].is_string()) continue;
        // The root and the name are joined as they are, with no slash put between them. A root of
        // "Audio/" and a name of "click" give "Audio/click", so the root has to bring its own
        // slash.
        const std::string sound = root + kl[field].get<std::string>();
        if (!content.exists(sound, {".ogg", ".wav"}))
            report.add("KLConfig.json", field, "no sound " + q(sound), sound);
    }
}

}  // namespace

// Appends to the caller's list without clearing it, so the groups of checks can be added one after
// another. Each entry holds a short name, the rule in words and the function that tests it; a new
// check in this group runs only once it is listed here.
void addTableChecks(std::vector<Check>& out) {
    out.push_back({"settings",
                   "KLConfig and VTEngineConfig have every setting, typed, and their sounds exist",
                   checkSettings});
    out.push_back({"table-rows",
                   "every table is an array of rows with typed columns and unique keys",
                   checkRows});
    out.push_back({"items", "items name existing icons, recipes, dialogs, close-ups and prefabs",
                   checkItems});
    out.push_back({"recipes", "recipes name existing items, with a count for each", checkRecipes});
    out.push_back({"levels", "levels 0 and 1 exist; levels name built scenes and walkthrough nodes",
                   checkLevels});
    out.push_back({"walkthrough", "walkthrough pictures exist; a chapter starts at node 1",
                   checkWalkthrough});
    out.push_back({"dialogs", "dialog lines, names, heads and portraits agree; portraits exist",
                   checkDialogs});
    out.push_back({"popups", "pop-up styles are known; the coin notice keeps ##", checkPopUps});
    out.push_back({"ball-holes", "ball-and-hole rows are in range", checkBallHoles});
    out.push_back({"channels",
                   "store channels have a default; channel entries name existing prefabs",
                   checkChannels});
}

}  // namespace contentcheck
