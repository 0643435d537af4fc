/*
 * Builds object trees from JSON, for scenes and prefabs alike. readObjectTree makes one object,
 * from a prefab copy or from scratch, applies the JSON fields on top and calls itself for the
 * children. The two entry points parse the text, pass one ReadContext through the whole tree and
 * resolve references once the objects exist. A "prefab" field leads back through Resources::load
 * to Prefab::loadResource, and load refuses a prefab that is already being loaded.
 */
#include "engine/core/scene_io.h"

#include "engine/core/clone.h"
#include "engine/core/json.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"

namespace eng {

// Starts as {} so that settings can be dereferenced even when the file has none.
SceneFile::SceneFile() : settings(std::make_unique<Json>(Json::object())) {}
SceneFile::~SceneFile() = default;

namespace {

// Each vector starts from the object's present value, so a prefab copy keeps whatever the JSON
// does not mention.
void readTransform(const Json& j, Transform& t, ReadContext& ctx) {
    if (!j.is_object()) return detail::expected(ctx, "an object", j);
    for (auto& [key, value] : j.items()) {
        ReadContext::Scope s(ctx, "transform." + key);
        Vec3 v;
        if (key == "position") {
            v = t.localPosition();
            readValue(value, v, ctx);
            t.setLocalPosition(v);
        } else if (key == "rotation") {
            v = t.localRotation();
            // A bare 90 sets z to 90 and keeps the present x and y.
            if (value.is_number())
                v.z = value.get<float>();  // a bare angle is the 2D rotation
            else
                readValue(value, v, ctx);
            t.setLocalRotation(v);
        } else if (key == "scale") {
            v = t.localScale();
            // A bare 2 gives (2, 2, 1): z is set to 1, not kept.
            if (value.is_number())
                v = {value.get<float>(), value.get<float>(), 1};
            else
                readValue(value, v, ctx);
            t.setLocalScale(v);
        } else {
            ctx.warn("unknown field");
        }
    }
}

// A component without a usable type is reported and left out; the object and its other components
// are still read.
void readComponent(const Json& j, Object& o, ReadContext& ctx, size_t index) {
    ReadContext::Scope at(ctx, "components[" + std::to_string(index) + "]");
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.error("a component needs {\"type\": \"Name\", ...}");
        return;
    }
    const std::string type = j["type"].get<std::string>();
    const TypeInfo* info = Types::find(type);
    if (!info || !info->make) {
        ctx.error("unknown component type '" + type + "'");
        return;
    }
    std::unique_ptr<Component> c = info->make();
    // From here on messages name the type and field, as in "Type.field", instead of the index in
    // the array.
    ctx.fieldPath.clear();
    for (auto& [key, value] : j.items()) {
        if (key == "type") continue;
        // Handled ahead of the type's own field table, so it works for every component type, and a
        // reflected field called "enabled" would not be reached.
        if (key == "enabled") {
            ReadContext::Scope s(ctx, type + ".enabled");
            bool on = true;
            readValue(value, on, ctx);
            c->setEnabled(on);
            continue;
        }
        const FieldInfo<Component>* f = info->fields.find(key);
        ReadContext::Scope s(ctx, type + "." + key);
        if (!f)
            ctx.warn("unknown field");
        else
            f->read(*c, value, ctx);
    }
    // Added last, so the component joins the object with its loaded values already in place.
    o.addComponent(std::move(c));
}

}  // namespace

std::unique_ptr<Object> readObjectTree(const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("an object must be a JSON object, not " + std::string(detail::jsonTypeName(j)));
        return nullptr;
    }
    // This default also serves the paths in messages, so an object without a name can still be
    // located.
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end() && it->is_string()) name = it->get<std::string>();
    // Saved here and put back at the end so that siblings don't pile up: below "Root", a child
    // "Door" reads as "Root/Door", and the next child starts from "Root" again.
    const std::string savedObject = ctx.objectPath;
    ctx.objectPath = savedObject.empty() ? name : savedObject + "/" + name;

    std::unique_ptr<Object> o;
    if (auto it = j.find("prefab"); it != j.end()) {
        ReadContext::Scope s(ctx, "prefab");
        std::shared_ptr<Prefab> prefab;
        if (it->is_string() && ctx.resources())
            prefab = ctx.resources()->load<Prefab>(it->get<std::string>());
        // The loaded prefab is cached and shared, so the fields below must go onto a copy;
        // changing it directly would alter later uses.
        if (prefab && prefab->root)
            o = cloneTree(*prefab->root);
        else
            ctx.error("prefab not found: " + it->dump());
    }
    // A prefab that could not be loaded leaves a plain object in its place, so the remaining
    // fields and children are still read.
    if (!o) o = std::make_unique<Object>();
    // Set only when the JSON has a name, so a prefab copy otherwise keeps its own rather than
    // becoming "GameObject".
    if (auto it = j.find("name"); it != j.end() && it->is_string()) o->setName(name);
    for (auto& [key, value] : j.items()) {
        ctx.fieldPath.clear();
        // Both were applied above, before the other fields; the loop only checks their type.
        if (key == "name" || key == "prefab") {
            if (!value.is_string()) {
                ReadContext::Scope s(ctx, key);
                detail::expected(ctx, "a string", value);
            }
        } else if (key == "tag") {
            ReadContext::Scope s(ctx, key);
            std::string tag = o->tag();
            readValue(value, tag, ctx);
            // An unlisted tag is only a warning and is still set. Without project settings there
            // is no list to check against.
            if (ctx.settings && !ctx.settings->hasTag(tag))
                ctx.warn("tag '" + tag + "' is not in the project's tags");
            o->setTag(tag);
        } else if (key == "layer") {
            ReadContext::Scope s(ctx, key);
            if (value.is_string() && ctx.settings) {
                const int layer = ctx.settings->layerIndex(value.get<std::string>());
                // A negative index means no layer has that name; the object then keeps the layer
                // it had.
                if (layer < 0)
                    ctx.error("unknown layer '" + value.get<std::string>() + "'");
                else
                    o->setLayer(layer);
            } else {
                int layer = o->layer();
                readValue(value, layer, ctx);
                o->setLayer(layer);
            }
        } else if (key == "active") {
            ReadContext::Scope s(ctx, key);
            bool active = o->activeSelf();
            readValue(value, active, ctx);
            o->setActive(active);
        } else if (key == "transform") {
            readTransform(value, o->transform(), ctx);
        } else if (key == "components") {
            if (!value.is_array()) {
                ReadContext::Scope s(ctx, key);
                detail::expected(ctx, "an array", value);
            } else {
                for (size_t i = 0; i < value.size(); ++i) readComponent(value[i], *o, ctx, i);
            }
        } else if (key == "children") {
            ReadContext::Scope s(ctx, key);
            if (!value.is_array()) {
                detail::expected(ctx, "an array", value);
            } else if (ctx.objectDepth >= kMaxObjectDepth && !value.empty()) {
                ctx.error("objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                          " levels; the deeper ones are left out");
            } else {
                // Cleared so that messages about a child don't carry this object's "children"
                // prefix.
                ctx.fieldPath.clear();
                ++ctx.objectDepth;
                for (auto& child : value)
                    if (auto c = readObjectTree(child, ctx)) o->addChild(std::move(c));
                --ctx.objectDepth;
            }
        } else {
            ReadContext::Scope s(ctx, key);
            ctx.warn("unknown field");
        }
    }
    ctx.fieldPath.clear();
    ctx.objectPath = savedObject;
    return o;
}

// The early failures return before out is touched. Once the document has its "objects" array the
// result is true, even if single objects or fields were reported. Roots are appended to those
// already in out.
bool readSceneFile(Resources& resources, std::string_view resourcePath, SceneFile& out,
                   const ProjectSettings* settings) {
    const auto file = resources.resolve(resourcePath, {".json"});
    if (file.empty()) return false;
    const std::string display = file.lexically_relative(resources.root()).generic_string();
    ResourceFile rf{std::string(resourcePath), file, resources};
    const std::string text = rf.readText();
    Json doc;
    if (text.empty() || !parseJson(text, display, doc)) return false;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        log::error(display, ": a scene is {\"objects\": [...]}");
        return false;
    }
    ReadContext ctx(display, &resources);
    ctx.settings = settings;
    for (auto& [key, value] : doc.items()) {
        if (key == "settings") {
            if (value.is_object())
                *out.settings = value;
            else
                log::error(display, ": settings: expected an object");
        } else if (key != "objects") {
            log::warn(display, ": ", key, ": unknown field");
        }
    }
    // An entry that is not a JSON object comes back null and is skipped; the others still load.
    for (auto& j : doc["objects"])
        if (auto o = readObjectTree(j, ctx)) out.roots.push_back(std::move(o));
    std::vector<Object*> roots;
    for (auto& r : out.roots) roots.push_back(r.get());
    // Waits until all roots are built, so that a reference can reach an object that comes later in
    // the file or under another root.
    ctx.resolveReferences(roots);
    return true;
}

// Called from Resources::load, so a prefab used inside this one is loaded and cached on the way,
// with a context of its own. Null for an unreadable or empty file, invalid JSON, or a document
// that is not an object.
std::shared_ptr<Prefab> Prefab::loadResource(const ResourceFile& file) {
    const std::string display =
        file.path.lexically_relative(file.resources.root()).generic_string();
    const std::string text = file.readText();
    Json doc;
    if (text.empty() || !parseJson(text, display, doc)) return nullptr;
    ReadContext ctx(display, &file.resources);
    auto root = readObjectTree(doc, ctx);
    if (!root) return nullptr;
    // Done before the prefab is handed back for caching, so copies are taken from a tree whose
    // references have been resolved.
    ctx.resolveReferences({root.get()});
    auto p = std::make_shared<Prefab>();
    p->name = file.name;
    p->root = std::move(root);
    return p;
}

}  // namespace eng
