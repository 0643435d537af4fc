// Rules about scenes as the game's code uses them: the scenes it loads by name
// are built, and a chapter's lock covers its whole card, so no tap reaches the
// card past the lock.
#include <cmath>

#include "engine/gui/rect_transform.h"
#include "game/flow/flow_scenes.h"
#include "game/flow/scene_names.h"
#include "tools/content-check/content_check.h"

namespace contentcheck {

namespace {

// Compares what the game's code expects of its scenes with the content that was loaded. One check
// looks up each scene name the code knows in the build list. The other finds a chapter's card and
// lock by path, lays both out in canvas coordinates and reports a lock whose rectangle does not
// contain the card's. The layout is worked out here from the RectTransforms, parent before child,
// so both rectangles share one coordinate system.
void checkCodeScenes(Content& content, Report& report) {
    content.scenes(report);  // reads the build list
    for (const char* name : Tesk::SceneNames::All)
        if (content.settings().sceneIndex(name) < 0)
            report.add("ProjectSettings.json", "scenes",
                       std::string("scene '") + name +
                           "', which the game's code loads by name, is not in the build list",
                       name);
}

// The element's rectangle in its canvas (laid out from the root down, the
// root filling the design resolution); nullopt when one of them is no UI element.
std::optional<eng::Rect> canvasRect(const eng::Object& o) {
    const auto* rt = o.get<eng::gui::RectTransform>();
    if (!rt) return std::nullopt;
    eng::Rect parent{0, 0, 640, 1136};
    if (const eng::Object* p = o.parent()) {
        // The recursion ends at a parent that is a root or has no RectTransform, and the child is
        // then placed in the full 640x1136 area. For Canvas/Panel/Card, Panel is placed in that
        // area and Card in Panel's result.
        if (p->get<eng::gui::RectTransform>() && p->parent()) {
            auto r = canvasRect(*p);
            if (!r) return std::nullopt;
            parent = *r;
        }
    }
    return rt->placedIn(parent);
}

bool covers(const eng::Rect& outer, const eng::Rect& inner) {
    // Half a unit of slack on each side absorbs rounding in the layout: an outer left edge at 10.4
    // still covers an inner one at 10, but one at 10.6 does not.
    constexpr float slack = 0.5f;
    return outer.x <= inner.x + slack && outer.y <= inner.y + slack &&
           outer.x + outer.w >= inner.x + inner.w - slack &&
           outer.y + outer.h >= inner.y + inner.h - slack;
}

std::string describe(const eng::Rect& r) {
    // Rounds for the message only; the comparison uses the exact values. A width of 299.6 is
    // printed as 300.
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.x) + ", " + n(r.y) + ") " + n(r.w) + "x" + n(r.h);
}

void checkChapterLocks(Content& content, Report& report) {
    for (const LoadedTree& tree : content.scenes(report))
        forEachObject(tree, [&](const eng::Object& o) {
            const auto* locks = o.get<Tesk::UnlockChapter>();
            if (!locks) return;
            // Each card stands beside its own lock, so one loop body serves both chapters. The
            // pairs point at the component's strings.
            const std::pair<const std::string*, const std::string*> pairs[] = {
                {&locks->chapter2Path, &locks->lock2Path},
                {&locks->chapter3Path, &locks->lock3Path}};
            for (auto [cardPath, lockPath] : pairs) {
                const eng::Object* card = nullptr;
                const eng::Object* lock = nullptr;
                for (auto& root : tree.roots) {
                    // The paths begin with the root's name, which is cut off before the search:
                    // "Canvas/Card" becomes "Card" under Canvas. The slash in the tested prefix
                    // keeps a root Canvas from matching "Canvas2/Card". Once found, an object is
                    // kept, and later roots are not searched for it.
                    if (!card && cardPath->rfind(root->name() + "/", 0) == 0)
                        card = root->find(cardPath->substr(root->name().size() + 1));
                    if (!lock && lockPath->rfind(root->name() + "/", 0) == 0)
                        lock = root->find(lockPath->substr(root->name().size() + 1));
                }
                const std::string place = o.path() + ": UnlockChapter";
                if (!card || !lock) {
                    report.add(tree.file, place,
                               "chapter '" + *cardPath + "' or its lock '" + *lockPath +
                                   "' is no object of this scene");
                    // Both pointers are dereferenced below, so a pair with either one missing must
                    // stop here.
                    continue;
                }
                const auto cardRect = canvasRect(*card), lockRect = canvasRect(*lock);
                if (!cardRect || !lockRect) continue;  // not UI: nothing to lay out
                if (!covers(*lockRect, *cardRect))
                    report.add(tree.file, place,
                               "lock '" + *lockPath + "' " + describe(*lockRect) +
                                   " leaves part of its chapter card " + describe(*cardRect) +
                                   " open to taps");
            }
        });
}

}  // namespace

void addSceneChecks(std::vector<Check>& out) {
    out.push_back({"code-scenes", "the scenes the game's code loads by name are in the build list",
                   checkCodeScenes});
    out.push_back({"chapter-locks", "each chapter lock covers the whole of its chapter card",
                   checkChapterLocks});
}

}  // namespace contentcheck
