/*
 * Turns the JSON text of a table into typed record members without knowing the record type.
 * readRows parses the text, walks the rows and passes each member to the callbacks of a RowReader;
 * the column callback leads back into the `read` overloads here, picked by the type of the
 * record's member. An overload that refuses a value returns false and puts what it wanted in
 * `why`, and readRows logs that with the row and member. The first failure ends the whole table.
 */
#include "framework/tables/vt_tab_reader.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/json_read.h"

namespace Vantor::tabread {

const char* jsonKind(const eng::Json& j) {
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
bool read(const eng::Json& j, int& out, std::string& why) {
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
        // 3.0 passes and gives 3; 3.5 differs from its floor, and 3000000000.0 is whole but above
        // 2147483647. The range test has to come before the cast, since converting a double that
        // does not fit an int is undefined.
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
            return true;
        }
    }
    // Worded to follow the "expected " that readRows puts in front: a string in an int column is
    // logged as "expected an integer, got a string". `out` keeps its old value.
    why = j.is_number() ? "a 32-bit integer, got a number out of range or with a fraction"
                        : std::string("an integer, got ") + jsonKind(j);
    return false;
}
bool read(const eng::Json& j, bool& out, std::string& why) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    why = std::string("true or false, got ") + jsonKind(j);
    return false;
}
bool read(const eng::Json& j, std::string& out, std::string& why) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    why = std::string("a string, got ") + jsonKind(j);
    return false;
}
namespace {
template <class T>
bool readArray(const eng::Json& j, std::vector<T>& out, std::string& why) {
    if (!j.is_array()) {
        why = std::string("an array, got ") + jsonKind(j);
        return false;
    }
    // Values that the record's own initialiser put here are replaced, not added to.
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T v{};
        if (!read(j[i], v, why)) {
            // Puts the index before the element's reason: a string as the third element of an int
            // list gives "[2]: an integer, got a string". The elements before it stay in `out`, so
            // a caller must drop the result on false.
            why = "[" + std::to_string(i) + "]: " + why;
            return false;
        }
        out.push_back(std::move(v));
    }
    return true;
}
}  // namespace

bool read(const eng::Json& j, std::vector<int>& out, std::string& why) {
    return readArray(j, out, why);
}
bool read(const eng::Json& j, std::vector<std::string>& out, std::string& why) {
    return readArray(j, out, why);
}
bool read(const eng::Json& j, std::map<std::string, std::string>& out, std::string& why) {
    if (!j.is_object()) {
        why = std::string("an object of strings, got ") + jsonKind(j);
        return false;
    }
    out.clear();
    for (auto& [k, v] : j.items()) {
        std::string s;
        if (!read(v, s, why)) {
            // A number under the key "a" gives ".a: a string, got a number".
            why = "." + k + ": " + why;
            return false;
        }
        out[k] = std::move(s);
    }
    return true;
}

std::string managerName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If demangling
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "Tesk::LevelCfgMgr" -> "LevelCfgMgr"; template arguments stay.
    const size_t angle = name.find('<');
    // Searching backwards from the '<' skips any "::" inside template arguments: "A::Mgr<B::C>"
    // gives "Mgr<B::C>", not "C>". Without a '<', `angle` is npos and the whole name is searched.
    const size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

namespace {

// An empty array is accepted and gives a table without rows.
std::optional<eng::Json> parseTable(std::string_view text, std::string_view resource,
                                    const std::string& manager) {
    eng::Json doc;
    std::string why;
    if (!eng::parseJsonText(text, doc, why)) {
        eng::log::error(kErrorPrefix, manager, ", ", resource, ": not valid JSON: ", why);
        return std::nullopt;
    }
    if (!doc.is_array()) {
        eng::log::error(kErrorPrefix, manager, ", ", resource,
                        ": the table must be a JSON array, got ", jsonKind(doc));
        return std::nullopt;
    }
    return doc;
}

// `row` counts from 0 and is printed from 1; an empty `member` blames the row as a whole.
void reportRow(const std::string& manager, std::string_view resource, size_t row,
               std::string_view member, std::string_view why) {
    if (member.empty())
        eng::log::error(kErrorPrefix, manager, ", ", resource, ": row ", row + 1, ": ", why);
    else
        eng::log::error(kErrorPrefix, manager, ", ", resource, ": row ", row + 1, ", member \"",
                        member, "\": ", why);
}

}  // namespace

bool readRows(std::string_view text, std::string_view resource, const std::string& manager,
              const RowReader& reader) {
    std::optional<eng::Json> doc = parseTable(text, resource, manager);
    if (!doc) return false;
    reader.begin(reader.self, doc->size());
    for (size_t i = 0; i < doc->size(); ++i) {
        const eng::Json& j = (*doc)[i];
        if (!j.is_object()) {
            reportRow(manager, resource, i, "",
                      std::string("a row must be an object, got ") + jsonKind(j));
            return false;
        }
        // Walks the members present in the text, not the record's columns, so a column the row
        // lacks is not reported and keeps its default.
        for (auto& [name, value] : j.items()) {
            std::string why;
            if (!reader.column(reader.self, name, value, why)) {
                reportRow(manager, resource, i, name, "expected " + why);
                return false;
            }
        }
        // Reached only once every member of the row was accepted, so a half-read row is never
        // handed over. An object without members gets here too and counts as a row.
        reader.end(reader.self);
    }
    return true;
}

}  // namespace Vantor::tabread
