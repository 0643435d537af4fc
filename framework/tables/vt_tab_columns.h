// The columns of a table record, declared once per record type:
//
//   struct LevelVo : Vantor::ITabItemWith1Key<int> {
//       int LevelID = 0;
//       std::string SceneUrl;
//       int GetKey1() const override { return LevelID; }
//       static void Columns(Vantor::VTTabColumns<LevelVo>& c) {
//           c.Col("LevelID", &LevelVo::LevelID).Col("SceneUrl", &LevelVo::SceneUrl);
//       }
//   };
//
// Column types: int, bool, std::string, std::vector<int>, std::vector<std::string>,
// std::map<std::string, std::string>. The reader maps row members onto them by
// name and checks each JSON value's type; members a record does not declare
// are ignored.
#pragma once

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/json_fwd.h"

namespace Vantor {

namespace tabread {
// Fills `out` from `j`; on a type mismatch returns false and says what was
// expected in `why` (vt_tab_reader.cpp: the column types are these, so the
// JSON library stays out of the records' headers).
const char* jsonKind(const eng::Json& j);
bool read(const eng::Json& j, int& out, std::string& why);
bool read(const eng::Json& j, bool& out, std::string& why);
bool read(const eng::Json& j, std::string& out, std::string& why);
bool read(const eng::Json& j, std::vector<int>& out, std::string& why);
bool read(const eng::Json& j, std::vector<std::string>& out, std::string& why);
bool read(const eng::Json& j, std::map<std::string, std::string>& out, std::string& why);
}  // namespace tabread

template <class S>
class VTTabColumns {
public:
    // read(row, json, why): the column's reader on its member of the row (a
    // plain function and the member, not a std::function per column).
    struct Reader {
        bool (*fn)(const void* member, S& row, const eng::Json& j, std::string& why) = nullptr;
        alignas(std::max_align_t) unsigned char member[2 * sizeof(void*)] = {};
        bool operator()(S& row, const eng::Json& j, std::string& why) const {
            return fn(member, row, j, why);
        }
        explicit operator bool() const { return fn != nullptr; }
    };
    struct Column {
        std::string name;
        Reader read;
    };

    template <class M>
    VTTabColumns& Col(std::string name, M S::*member) {
        using P = M S::*;
        static_assert(sizeof(P) <= sizeof(Reader::member) && std::is_trivially_copyable_v<P>);
        Column c{std::move(name), {}};
        c.read.fn = [](const void* m, S& row, const eng::Json& j, std::string& why) {
            P p;
            std::memcpy(&p, m, sizeof(P));
            return tabread::read(j, row.*p, why);
        };
        std::memcpy(c.read.member, &member, sizeof(P));
        columns_.push_back(std::move(c));
        return *this;
    }
    const Column* Find(std::string_view name) const {
        for (auto& c : columns_)
            if (c.name == name) return &c;
        return nullptr;
    }
    const std::vector<Column>& All() const { return columns_; }

private:
    std::vector<Column> columns_;
};

template <class S>
const VTTabColumns<S>& columnsOf() {
    static const VTTabColumns<S> columns = [] {
        VTTabColumns<S> c;
        S::Columns(c);
        return c;
    }();
    return columns;
}

}  // namespace Vantor
