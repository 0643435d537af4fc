/*
 * Reads JSON text into a tree and adds members to objects, in both cases by appending to the
 * member list directly. The parser reports each value to Builder, which puts it into the innermost
 * open container, or makes it the root when none is open.
 */
#include "game/flow/save_json.h"
#include "engine/core/json.h"

#include <vector>

namespace Tesk {

namespace {
using eng::Json;

// Builds the tree as the parser reads it. Members go straight to the end of
// their object's list; the stack only holds open containers, and a container
// only grows while it is on top, so its pointer stays valid.
class Builder : public nlohmann::json_sax<Json> {
public:
    Json root;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    // Held until the value arrives. A nested object may overwrite it, because open has by then
    // used the outer key.
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    // Returning false ends the parse, so bad text shows up as a false result from sax_parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // For {"a":[1]} the object becomes root, the array is appended to it under "a", and 1 goes
    // into the array. The returned pointer is what open pushes.
    Json* place(Json value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        auto& members = top.get_ref<Json::object_t&>();
        // The cast selects the plain vector underneath, whose emplace_back does not search for an
        // equal key.
        static_cast<Json::object_t::Container&>(members).emplace_back(std::move(key_),
                                                                      std::move(value));
        return &members.back().second;
    }
    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    // The container enters the tree while still empty and is filled in place, so close only has to
    // pop it.
    bool open(Json value) {
        stack_.push_back(place(std::move(value)));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    std::vector<Json*> stack_;
    std::string key_;
};
}  // namespace

std::optional<Json> ParseSaveJson(std::string_view text) {
    Builder b;
    if (!Json::sax_parse(text, &b)) return std::nullopt;
    // The move matters: returning a member by name would copy the whole tree.
    return std::move(b.root);
}

// `object` must already be a JSON object, since get_ref throws for other types, null included.
// Growing the list may move its members, so references to earlier ones do not survive the call.
void AppendMember(Json& object, std::string key, Json value) {
    auto& members = object.get_ref<Json::object_t&>();
    static_cast<Json::object_t::Container&>(members).emplace_back(std::move(key), std::move(value));
}

}  // namespace Tesk
