// Arbitrary bytes as a scene or prefab file, read by the engine's object-tree
// reader with references resolved, then copied as an instantiation copies it.
// The fuzz components carry a field of every kind the reader knows. Nothing
// may crash or trip a sanitizer; bad input is only reported.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/clone.h"
#include "engine/core/json.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_io.h"

namespace {

enum class Mode { Off, On, Blink };

// Not a registered component; describe gives the reader its fields, so a list of these can be read
// element by element.
struct Inner {
    int count = 0;
    std::string label;
    static void describe(eng::Fields<Inner>& f) {
        f.field("count", &Inner::count).field("label", &Inner::label);
    }
};

// A member is reached by the reader only if registerTypes also lists it, so a new kind of field
// needs both.
class Every : public eng::Component {
public:
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    // Holds 0 to 255 only, so input numbers can easily fall outside its range.
    unsigned char small = 0;
    float speed = 0;
    double precise = 0;
    Mode mode = Mode::Off;
    std::string text;
    eng::Vec2 point;
    eng::Vec3 place;
    eng::Color tint;
    eng::Rect area;
    std::vector<int> numbers;
    std::vector<std::string> names;
    std::map<std::string, std::string> texts;
    std::vector<Inner> inners;
    // References are read first and tied to objects later by resolveReferences; one kind points at
    // an object, the other at a component.
    eng::Ref<eng::Object> target;
    eng::Ref<Every> partner;
    std::shared_ptr<eng::TextAsset> asset;
    eng::Json data;
};

// Must run before the first tree is read, as both the input and Lamp.json name "Every". The
// strings are the keys the input has to use.
void registerTypes() {
    eng::Types::add<Every>("Every")
        .field("flag", &Every::flag)
        .field("number", &Every::number)
        .field("big", &Every::big)
        .field("small", &Every::small)
        .field("speed", &Every::speed)
        .field("precise", &Every::precise)
        .field("mode", &Every::mode)
        .field("text", &Every::text)
        .field("point", &Every::point)
        .field("place", &Every::place)
        .field("tint", &Every::tint)
        .field("area", &Every::area)
        .field("numbers", &Every::numbers)
        .field("names", &Every::names)
        .field("texts", &Every::texts)
        .field("inners", &Every::inners)
        .field("target", &Every::target)
        .field("partner", &Every::partner)
        .field("asset", &Every::asset)
        .field("data", &Every::data);
}

// A content folder with one prefab and one text, for "prefab" and resource fields.
eng::Resources& resources() {
    // Built on the first call and never deleted, so the folder is written once for each process
    // and the resources outlive every input.
    static eng::Resources* r = [] {
        namespace fs = std::filesystem;
        // The process id keeps fuzzers running side by side out of each other's folder.
        const fs::path root = fs::temp_directory_path() / ("scene_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(root / "Prefabs");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Resources is made. The target points at the prefab's own child, which gives prefab
        // loading a reference to resolve.
        std::ofstream(root / "Prefabs/Lamp.json")
            << R"({"name": "Lamp", "components": [{"type": "Every", "target": "Lamp/Bulb"}],
                   "children": [{"name": "Bulb"}]})";
        std::ofstream(root / "note.txt") << "note";
        return new eng::Resources(root);
    }();
    return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser, so the silent log sink and the type registration are set up once and
    // not for each input.
    static const bool ready = [] {
        eng::log::setSink([](eng::LogLevel, std::string_view) {});
        registerTypes();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Json doc;
    if (!eng::parseJson(text, "Scenes/Fuzz.json", doc)) return 0;
    // Made anew for each input, so references waiting from one document cannot leak into the next.
    eng::ReadContext ctx("Scenes/Fuzz.json", &resources());
    std::vector<std::unique_ptr<eng::Object>> roots;
    // An object with an "objects" array is read as a scene with many roots; anything else, even a
    // bare number, goes to the reader as a single tree.
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        for (auto& j : doc["objects"])
            if (auto o = eng::readObjectTree(j, ctx)) roots.push_back(std::move(o));
    } else if (auto o = eng::readObjectTree(doc, ctx)) {
        roots.push_back(std::move(o));
    }
    // Resolved only after every root is read, since a reference may name an object in a later
    // root. roots keeps the ownership; raw only borrows.
    std::vector<eng::Object*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    ctx.resolveReferences(raw);
    // Cloning comes after resolving, so the copy also has to deal with live references.
    for (auto& r : roots) (void)eng::cloneTree(*r);
    return 0;
}
