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

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace Vantor {

namespace tabread {
// Fills `out` from `j`; on a type mismatch returns false and says what was
// expected in `why`.
inline const char* jsonKind(const eng::Json& j) {
    switch (j.type()) {
        case eng::Json::value_t::null:
            return "null";
        case eng::Json::value_t::boolean:
            return "a boolean";
        case eng::Json::value_t::string:
            return "a string";
        case eng::Json::value_t::array:
            return "an array";
        case eng::Json::value_t::object:
            return "an object";
        case eng::Json::value_t::number_float:
            return "a fractional number";
        default:
            return "a number";
    }
}
inline bool read(const eng::Json& j, int& out, std::string& why) {
    if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (j.is_number_unsigned()) {
        const std::uint64_t v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        // 3.0 is an integer written with a point; anything else is not.
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
    }
    why = j.is_number() ? "a 32-bit integer, got a number out of range or with a fraction"
                        : std::string("an integer, got ") + jsonKind(j);
    return false;
}
inline bool read(const eng::Json& j, bool& out, std::string& why) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    why = std::string("true or false, got ") + jsonKind(j);
    return false;
}
inline bool read(const eng::Json& j, std::string& out, std::string& why) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    why = std::string("a string, got ") + jsonKind(j);
    return false;
}
template <class T>
bool read(const eng::Json& j, std::vector<T>& out, std::string& why) {
    if (!j.is_array()) {
        why = std::string("an array, got ") + jsonKind(j);
        return false;
    }
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T v{};
        if (!read(j[i], v, why)) {
            why = "[" + std::to_string(i) + "]: " + why;
            return false;
        }
        out.push_back(std::move(v));
    }
    return true;
}
inline bool read(const eng::Json& j, std::map<std::string, std::string>& out, std::string& why) {
    if (!j.is_object()) {
        why = std::string("an object of strings, got ") + jsonKind(j);
        return false;
    }
    out.clear();
    for (auto& [k, v] : j.items()) {
        std::string s;
        if (!read(v, s, why)) {
            why = "." + k + ": " + why;
            return false;
        }
        out[k] = std::move(s);
    }
    return true;
}
}  // namespace tabread

template <class S>
class VTTabColumns {
public:
    using Reader = std::function<bool(S&, const eng::Json&, std::string& why)>;
    struct Column {
        std::string name;
        Reader read;
    };

    template <class M>
    VTTabColumns& Col(std::string name, M S::*member) {
        columns_.push_back(
            {std::move(name), [member](S& row, const eng::Json& j, std::string& why) {
                 return tabread::read(j, row.*member, why);
             }});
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
