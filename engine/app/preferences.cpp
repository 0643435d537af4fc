/*
 * Holds typed values in one JSON object in memory and touches the disk only on load and save().
 * The constructor takes a file whole or not at all: one bad entry sets it aside and the store
 * starts empty. Getters accept a value only under the kind they ask for, while setters replace the
 * whole entry and mark the store dirty until a save succeeds.
 */
#include "engine/app/preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/app/platform.h"
#include "engine/core/files.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace eng {
namespace {
std::unique_ptr<Preferences> gShared;

// Stored as {"key": {"int": 1}}, {"float": 0.5} or {"string": "x"} so the
// kind of each value survives a round trip.
const Json* slot(const Json& values, std::string_view key, const char* kind) {
    // A key stored as another kind counts as missing: after setFloat("volume", 1),
    // getInt("volume") returns the fallback.
    auto it = values.find(std::string(key));
    if (it == values.end() || !it->is_object()) return nullptr;
    auto v = it->find(kind);
    return v == it->end() ? nullptr : &*v;
}

// One stored value whose number fits the kind it is read back as.
bool validSlot(const Json& v) {
    // Exactly one kind per entry, so {"int": 1, "float": 2} is refused.
    if (!v.is_object() || v.size() != 1) return false;
    // The range is checked as a double before getInt() narrows the number: 3000000000 is a whole
    // number but does not fit an int. The float branch refuses 1e39 in the same way.
    if (auto i = v.find("int"); i != v.end())
        return i->is_number_integer() && i->get<double>() >= std::numeric_limits<int>::min() &&
               i->get<double>() <= std::numeric_limits<int>::max();
    if (auto f = v.find("float"); f != v.end())
        return f->is_number() && std::abs(f->get<double>()) <= std::numeric_limits<float>::max();
    auto s = v.find("string");
    return s != v.end() && s->is_string();
}
}  // namespace

Preferences::~Preferences() = default;

Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file)), values_(std::make_unique<Json>(Json::object())) {
    std::error_code ec;
    // An empty path ends here too, leaving a store that works in memory. With the error code
    // passed in, a failed check does not throw but counts as no file.
    if (!std::filesystem::exists(file_, ec)) return;
    const auto text = files::read(file_);
    Json j;
    std::string why = "cannot be read";
    if (text && parseJsonText(*text, j, why)) {
        // An empty reason means the file is good, so it is cleared only once the text has parsed.
        why.clear();
        if (!j.is_object())
            why = "not a JSON object";
        else
            for (auto& [k, v] : j.items())
                if (!validSlot(v)) {
                    why =
                        "\"" + k + "\" is not {\"int\": n}, {\"float\": x} or {\"string\": \"s\"}";
                    break;
                }
    }
    if (!why.empty()) {
        // Moved away before starting empty, so a later save does not overwrite what could still be
        // recovered by hand.
        const auto aside = files::setAside(file_);
        log::error(file_.generic_string(), ": preferences are damaged (", why, "); kept as ",
                   aside.generic_string(), " and starting empty");
        return;
    }
    *values_ = std::move(j);
}

Preferences& Preferences::shared() {
    if (!gShared) {
        // No data folder: the store lives in memory only (never a relative path).
        const std::filesystem::path folder = platform::persistentDataPath();
        gShared = std::make_unique<Preferences>(folder.empty() ? std::filesystem::path()
                                                               : folder / "prefs.json");
    }
    return *gShared;
}

void Preferences::resetShared() {
    // Unsaved changes are lost, and references taken from shared() earlier dangle.
    gShared.reset();
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const Json* v = slot(*values_, key, "int");
    return v ? v->get<int>() : fallback;
}
float Preferences::getFloat(std::string_view key, float fallback) const {
    const Json* v = slot(*values_, key, "float");
    return v ? v->get<float>() : fallback;
}
std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const Json* v = slot(*values_, key, "string");
    return v ? v->get<std::string>() : std::string(fallback);
}
void Preferences::setInt(std::string_view key, int value) {
    (*values_)[std::string(key)] = Json{{"int", value}};
    // Set even when the value is unchanged, so the next save writes.
    dirty_ = true;
}
void Preferences::setFloat(std::string_view key, float value) {
    (*values_)[std::string(key)] = Json{{"float", value}};
    dirty_ = true;
}
void Preferences::setString(std::string_view key, std::string_view value) {
    (*values_)[std::string(key)] = Json{{"string", std::string(value)}};
    dirty_ = true;
}
bool Preferences::has(std::string_view key) const {
    // True for any kind, so a getter of another kind may still return its fallback.
    return values_->contains(std::string(key));
}
void Preferences::remove(std::string_view key) {
    if (values_->erase(std::string(key))) dirty_ = true;
}
void Preferences::removeAll() {
    if (!values_->empty()) dirty_ = true;
    *values_ = Json::object();
}

bool Preferences::save() {
    if (!dirty_) return true;
    if (file_.empty()) return false;  // no data folder; already said at start-up
    // On failure the store stays dirty, so the next save tries again.
    if (!files::writeAtomic(file_, values_->dump(2))) return false;
    dirty_ = false;
    return true;
}

}  // namespace eng
