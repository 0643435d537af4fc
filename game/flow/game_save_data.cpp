/*
 * Turns the progress save into JSON and back, and sets one chapter's level attributes back to
 * their start values. Writing goes from ToJson down through the toJson overloads; reading mirrors
 * it from GameSaveDataFromJson through readProj and readAttr. The two sides share nothing but the
 * member names, so a new field needs a line on both. Read errors travel as exceptions that carry
 * the path of the bad member, and the outermost reader turns them into an empty result and a
 * reason.
 */
#include "game/flow/game_save_data.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/json.h"
#include "game/flow/save_json.h"

namespace Tesk {

// Each member of the struct belongs to exactly one case, and the values repeat the defaults in the
// header. A new member has to be added to its chapter's case too, or it survives the reset; a
// changed default has to change in both places.
void GameLevelAttrData::ResetAttrData(int chapter) {
    switch (chapter) {
        case 0:
            isUnLockOpenCL = false;
            isUnLockJksPM = false;
            bsCount12 = 0;
            isAnswer5 = false;
            break;
        case 1:
            is1MaoSx = false;
            ybCount5 = 0;
            boliPos3 = {70, 10};
            isShengzi = false;
            isDianhuo13 = false;
            tiaoLCount13 = 0;
            isUseRouMao11 = false;
            // The reset list keeps three empty slots, as a fresh struct has, rather than becoming
            // an empty list.
            infos = {std::nullopt, std::nullopt, std::nullopt};
            putCjCount = 0;
            ballHoleAddtions.clear();
            ballHoleIndex = JBallHoleIndex{};
            dlpCount13 = 0;
            break;
        case 2:
            // The one flag here that starts as true; clearing it like its neighbours would make a
            // reset chapter differ from a fresh one.
            isFristEnter = true;
            useCzCount = 0;
            useYjCount = 0;
            isLockMw = false;
            isPassMg = false;
            is15Unlock1 = false;
            is15Unlock2 = false;
            isOpenJydm = false;
            isOpenJinggai = false;
            isGetDyz = false;
            gouziCount = 0;
            break;
        default:
            break;
    }
}

namespace {
using eng::Json;

Json toJson(const IPieceInfo& p) {
    Json j = Json::object();
    j["posX"] = p.posX;
    j["posY"] = p.posY;
    j["indexX"] = p.indexX;
    j["indexY"] = p.indexY;
    // The direction is stored as its number, so renumbering PieceDirType would change the meaning
    // of existing saves.
    j["dir"] = static_cast<int>(p.dir);
    return j;
}

Json toJson(const AnswerData& a) {
    Json j = Json::object();
    j["index"] = a.index;
    j["partIndexList"] = a.partIndexList;
    j["sublineCompleteList"] = a.sublineCompleteList;
    j["groupID"] = a.groupID;
    j["subLineID"] = a.subLineID;
    j["sublineIndexList"] = a.sublineIndexList;
    j["isSubline"] = a.isSubline;
    return j;
}

Json toJson(const ProjData& p) {
    Json j = Json::object();
    j["partIndex"] = p.partIndex;
    j["sceneLevelIndex"] = p.sceneLevelIndex;
    Json props = Json::object();
    // Dictionary entries are written in the dictionary's own iteration order, with the key as the
    // member name.
    for (auto& [k, v] : p.propDic) AppendMember(props, k, v);
    j["propDic"] = props;
    j["IsGuide"] = p.IsGuide;
    j["GuideStep"] = p.GuideStep;
    j["answerData"] = toJson(p.answerData);
    j["IsLabelAnswer"] = p.IsLabelAnswer;
    Json puzzles = Json::object();
    for (auto& [k, v] : p.puzzleDic) AppendMember(puzzles, k, v);
    j["puzzleDic"] = puzzles;
    // An unset list is written as null and an empty one as [], and readProj keeps the two apart:
    // null comes back unset, [] comes back set but empty.
    j["hntList"] = p.hntList ? Json(*p.hntList) : Json(nullptr);
    if (p.boardDic) {
        Json boards = Json::object();
        // Two levels deep: board key, then piece key, then the piece object. With one piece "3" on
        // board "1" the result is {"1": {"3": {...}}}.
        for (auto& [board, pieces] : *p.boardDic) {
            Json b = Json::object();
            for (auto& [index, piece] : pieces) AppendMember(b, index, toJson(piece));
            AppendMember(boards, board, std::move(b));
        }
        j["boardDic"] = boards;
    } else {
        j["boardDic"] = nullptr;
    }
    return j;
}

Json toJson(const GameLevelAttrData& g) {
    Json j = Json::object();
    j["isUnLockOpenCL"] = g.isUnLockOpenCL;
    j["isUnLockJksPM"] = g.isUnLockJksPM;
    j["bsCount12"] = g.bsCount12;
    j["isAnswer5"] = g.isAnswer5;
    j["is1MaoSx"] = g.is1MaoSx;
    j["ybCount5"] = g.ybCount5;
    j["boliPos3"] = g.boliPos3;
    j["isShengzi"] = g.isShengzi;
    j["isDianhuo13"] = g.isDianhuo13;
    j["tiaoLCount13"] = g.tiaoLCount13;
    j["isUseRouMao11"] = g.isUseRouMao11;
    Json infos = Json::array();
    for (auto& i : g.infos) {
        if (!i) {
            // An empty slot is written as null so that the later entries keep their positions;
            // leaving it out would shift them down by one on reading.
            infos.push_back(nullptr);
            continue;
        }
        Json e = Json::object();
        e["width"] = i->width;
        e["height"] = i->height;
        e["posX"] = i->posX;
        e["posY"] = i->posY;
        e["indexX"] = i->indexX;
        e["indexY"] = i->indexY;
        infos.push_back(e);
    }
    j["infos"] = infos;
    j["putCjCount"] = g.putCjCount;
    j["ballHoleAddtions"] = g.ballHoleAddtions;
    // Both inner pairs start with a string, so the braces build an object with x and y, the form
    // readAttr expects, and not an array of pairs.
    j["ballHoleIndex"] = Json{{"x", g.ballHoleIndex.x}, {"y", g.ballHoleIndex.y}};
    j["dlpCount13"] = g.dlpCount13;
    j["isFristEnter"] = g.isFristEnter;
    j["useCzCount"] = g.useCzCount;
    j["useYjCount"] = g.useYjCount;
    j["isLockMw"] = g.isLockMw;
    j["isPassMg"] = g.isPassMg;
    j["is15Unlock1"] = g.is15Unlock1;
    j["is15Unlock2"] = g.is15Unlock2;
    j["isOpenJydm"] = g.isOpenJydm;
    j["isOpenJinggai"] = g.isOpenJinggai;
    j["isGetDyz"] = g.isGetDyz;
    j["gouziCount"] = g.gouziCount;
    return j;
}

// Reading: a member that is absent (or null) keeps its default, so a save of
// an older build still loads; a member of the wrong kind makes the file a
// damaged one. Numbers are taken only as they stand: no float or bool becomes
// an int, and an int outside the int range is wrong, not cut.
bool readValue(const Json& j, int& out) {
    // Unsigned values are tested first, in their own type, because the signed test below also
    // accepts them and a huge one could wrap when read as signed. 3000000000 is above 2147483647
    // and is refused here; 60 passes.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}
bool readValue(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
// Whole numbers are accepted as well, so a position saved as 3 reads as 3.0.
bool readValue(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
// Reads into a temporary list and moves it over only when every element fits, so [1, 2.5] fails
// for a list of ints and leaves the target as it was. It calls itself for nested lists, as hntList
// needs. The overloads for the element types must stand above it, or the call inside would not
// find them.
template <class T>
bool readValue(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> v(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!readValue(j[i], v[i])) return false;
    out = std::move(v);
    return true;
}

// Carries the path of the object being read, only for error messages. Each step down makes a new
// Reader with a longer path, so a bad entry can be reported as "save.datas[0].propDic.12 is not an
// int".
struct Reader {
    std::string path;

    // Gives null for an absent or null member, and throws when the parent itself is no object. The
    // pointer refers into the parsed document, so it is valid only while that document lives
    // unchanged.
    const Json* member(const Json& j, const char* name) const {
        if (!j.is_object()) throw std::runtime_error(path + " is not an object");
        auto it = j.find(name);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }
    template <class T>
    void get(const Json& j, const char* name, T& out) const {
        if (const Json* m = member(j, name))
            if (!readValue(*m, out))
                throw std::runtime_error(path + "." + name + " has the wrong type");
    }
    Reader at(const std::string& more) const { return Reader{path + more}; }
};

IPieceInfo readPiece(const Json& j, const Reader& r) {
    IPieceInfo p;
    r.get(j, "posX", p.posX);
    r.get(j, "posY", p.posY);
    r.get(j, "indexX", p.indexX);
    r.get(j, "indexY", p.indexY);
    int dir = 0;
    r.get(j, "dir", dir);
    // The range is checked before the cast, so no value without a name gets into the enum: 3
    // becomes Right, while 4 or -1 throws. An absent direction stays 0, which is Tap.
    if (dir < 0 || dir > static_cast<int>(PieceDirType::Right))
        throw std::runtime_error(r.path + ".dir is not a piece direction");
    p.dir = static_cast<PieceDirType>(dir);
    return p;
}

// Fills a dictionary with whatever readOne makes of each value, handing it a Reader whose path
// ends in the key. A null pointer, as member() gives for an absent column, leaves the dictionary
// empty; a value that is not an object throws.
template <class V, class F>
void readDic(const Json* j, OrderedDic<V>& out, const Reader& r, F&& readOne) {
    out.Clear();
    if (!j) return;
    if (!j->is_object()) throw std::runtime_error(r.path + " is not an object");
    for (auto& [k, v] : j->items()) {
        // Checked before Set, so a second entry under the same key is an error and never replaces
        // the first.
        if (out.Has(k)) throw std::runtime_error(r.path + " repeats the key " + k);
        out.Set(k, readOne(v, r.at("." + k)));
    }
}

ProjData readProj(const Json& j, const Reader& r) {
    ProjData p;
    r.get(j, "partIndex", p.partIndex);
    r.get(j, "sceneLevelIndex", p.sceneLevelIndex);
    readDic(r.member(j, "propDic"), p.propDic, r.at(".propDic"),
            [](const Json& v, const Reader& rr) {
                int n = 0;
                if (!readValue(v, n)) throw std::runtime_error(rr.path + " is not an int");
                return n;
            });
    r.get(j, "IsGuide", p.IsGuide);
    r.get(j, "GuideStep", p.GuideStep);
    if (const Json* a = r.member(j, "answerData")) {
        Reader ra = r.at(".answerData");
        ra.get(*a, "index", p.answerData.index);
        ra.get(*a, "partIndexList", p.answerData.partIndexList);
        ra.get(*a, "sublineCompleteList", p.answerData.sublineCompleteList);
        ra.get(*a, "groupID", p.answerData.groupID);
        ra.get(*a, "subLineID", p.answerData.subLineID);
        ra.get(*a, "sublineIndexList", p.answerData.sublineIndexList);
        ra.get(*a, "isSubline", p.answerData.isSubline);
    }
    r.get(j, "IsLabelAnswer", p.IsLabelAnswer);
    readDic(r.member(j, "puzzleDic"), p.puzzleDic, r.at(".puzzleDic"),
            [](const Json& v, const Reader& rr) {
                std::vector<int> list;
                if (!readValue(v, list))
                    throw std::runtime_error(rr.path + " is not a list of ints");
                return list;
            });
    if (r.member(j, "hntList")) {
        // Read through a plain list because the readValue overloads do not take an optional; the
        // member is set only after the read succeeded.
        std::vector<std::vector<int>> h;
        r.get(j, "hntList", h);
        p.hntList = std::move(h);
    }
    if (const Json* b = r.member(j, "boardDic")) {
        OrderedDic<OrderedDic<IPieceInfo>> boards;
        readDic(b, boards, r.at(".boardDic"), [](const Json& v, const Reader& rb) {
            OrderedDic<IPieceInfo> pieces;
            // The address of an existing value is passed here, never a null pointer, so a single
            // board that is null in the file throws, whereas a null boardDic just stays unset.
            readDic(&v, pieces, rb,
                    [](const Json& pv, const Reader& rp) { return readPiece(pv, rp); });
            return pieces;
        });
        p.boardDic = std::move(boards);
    }
    return p;
}

GameLevelAttrData readAttr(const Json& j, const Reader& r) {
    GameLevelAttrData g;
    r.get(j, "isUnLockOpenCL", g.isUnLockOpenCL);
    r.get(j, "isUnLockJksPM", g.isUnLockJksPM);
    r.get(j, "bsCount12", g.bsCount12);
    r.get(j, "isAnswer5", g.isAnswer5);
    r.get(j, "is1MaoSx", g.is1MaoSx);
    r.get(j, "ybCount5", g.ybCount5);
    r.get(j, "boliPos3", g.boliPos3);
    r.get(j, "isShengzi", g.isShengzi);
    r.get(j, "isDianhuo13", g.isDianhuo13);
    r.get(j, "tiaoLCount13", g.tiaoLCount13);
    r.get(j, "isUseRouMao11", g.isUseRouMao11);
    if (const Json* infos = r.member(j, "infos")) {
        if (!infos->is_array()) throw std::runtime_error(r.path + ".infos is not an array");
        // The struct starts with three empty slots; without clearing them, a saved list of three
        // would load as six. When the member is absent, the three slots stay.
        g.infos.clear();
        for (size_t i = 0; i < infos->size(); ++i) {
            const Json& e = (*infos)[i];
            if (e.is_null()) {
                g.infos.push_back(std::nullopt);
                continue;
            }
            Reader ri = r.at(".infos[" + std::to_string(i) + "]");
            JPointConverItemInfo info;
            ri.get(e, "width", info.width);
            ri.get(e, "height", info.height);
            ri.get(e, "posX", info.posX);
            ri.get(e, "posY", info.posY);
            ri.get(e, "indexX", info.indexX);
            ri.get(e, "indexY", info.indexY);
            g.infos.push_back(info);
        }
    }
    r.get(j, "putCjCount", g.putCjCount);
    r.get(j, "ballHoleAddtions", g.ballHoleAddtions);
    if (const Json* b = r.member(j, "ballHoleIndex")) {
        Reader rb = r.at(".ballHoleIndex");
        rb.get(*b, "x", g.ballHoleIndex.x);
        rb.get(*b, "y", g.ballHoleIndex.y);
    }
    r.get(j, "dlpCount13", g.dlpCount13);
    r.get(j, "isFristEnter", g.isFristEnter);
    r.get(j, "useCzCount", g.useCzCount);
    r.get(j, "useYjCount", g.useYjCount);
    r.get(j, "isLockMw", g.isLockMw);
    r.get(j, "isPassMg", g.isPassMg);
    r.get(j, "is15Unlock1", g.is15Unlock1);
    r.get(j, "is15Unlock2", g.is15Unlock2);
    r.get(j, "isOpenJydm", g.isOpenJydm);
    r.get(j, "isOpenJinggai", g.isOpenJinggai);
    r.get(j, "isGetDyz", g.isGetDyz);
    r.get(j, "gouziCount", g.gouziCount);
    return g;
}
}  // namespace

eng::Json ToJson(const GameSaveData& data) {
    Json j = Json::object();
    Json datas = Json::array();
    for (auto& p : data.datas) datas.push_back(toJson(p));
    j["datas"] = datas;
    j["IsSound"] = data.IsSound;
    j["SoundVolume"] = data.SoundVolume;
    j["CoinsCount"] = data.CoinsCount;
    j["IsGuidCoins"] = data.IsGuidCoins;
    j["gameLevelData"] = toJson(data.gameLevelData);
    return j;
}

// Text that does not parse ends here with the stamp untouched; everything else is judged by the
// overload that takes parsed JSON.
std::optional<GameSaveData> GameSaveDataFromJson(const std::string& text, std::string& why,
                                                 SaveStamp* stamp) {
    std::optional<Json> parsed = ParseSaveJson(text);
    if (!parsed) {
        why = "not JSON";
        return std::nullopt;
    }
    return GameSaveDataFromJson(*parsed, why, stamp);
}

// Builds the whole save in a local object and returns it only when every part was read, so a
// caller never gets half a save. On success `why` is left as it was.
std::optional<GameSaveData> GameSaveDataFromJson(const eng::Json& j, std::string& why,
                                                 SaveStamp* stamp) {
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    try {
        Reader r{"save"};
        GameSaveData data;
        const Json* datas = r.member(j, "datas");
        // The records are the one required member; the settings and attributes below fall back to
        // their defaults when absent.
        if (!datas) throw std::runtime_error("save.datas is missing");
        if (!datas->is_array()) throw std::runtime_error("save.datas is not an array");
        // A save always has a record per chapter; none at all is a broken
        // file, not a new game.
        if (datas->empty()) throw std::runtime_error("save.datas holds no chapter");
        for (size_t i = 0; i < datas->size(); ++i)
            data.datas.push_back(readProj((*datas)[i], r.at(".datas[" + std::to_string(i) + "]")));
        r.get(j, "IsSound", data.IsSound);
        r.get(j, "SoundVolume", data.SoundVolume);
        r.get(j, "CoinsCount", data.CoinsCount);
        r.get(j, "IsGuidCoins", data.IsGuidCoins);
        if (const Json* g = r.member(j, "gameLevelData"))
            data.gameLevelData = readAttr(*g, r.at(".gameLevelData"));
        // The stamp is read and checked only when the caller asks for it. It is reset first, so a
        // save without one gives generation -1 and no machines. A later error can leave it partly
        // filled, so use it only when a save is returned.
        if (stamp) {
            *stamp = SaveStamp{};
            if (const Json* gen = r.member(j, SaveStamp::kGeneration)) {
                // Negative numbers are refused, which keeps -1 free to mean that the file carried
                // no generation.
                if (!gen->is_number_integer() || gen->get<std::int64_t>() < 0)
                    throw std::runtime_error(std::string("save.") + SaveStamp::kGeneration +
                                             " is not a save point");
                stamp->generation = gen->get<std::int64_t>();
            }
            if (const Json* pm = r.member(j, SaveStamp::kMachines)) {
                std::string pmWhy;
                stamp->machines = PMSaveDataFromJson(*pm, pmWhy);
                if (!stamp->machines)
                    throw std::runtime_error(std::string("save.") + SaveStamp::kMachines + " is " +
                                             pmWhy);
            }
        }
        return data;
    } catch (const std::exception& e) {
        // Catches what the readers throw, and other standard exceptions raised on the way, and
        // passes the message on as the reason.
        why = e.what();
        return std::nullopt;
    }
}

eng::Json ToJson(const GameSaveData& data, std::int64_t generation,
                 const std::vector<PMSaveData>& machines) {
    // The stamp is added to the same object as the records, so both are written as one document
    // and cannot be separated in it.
    Json j = ToJson(data);
    j[SaveStamp::kGeneration] = generation;
    j[SaveStamp::kMachines] = ToJson(machines);
    return j;
}

}  // namespace Tesk
