// Stand-ins for sprites and texts: components with a tint and a text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/drawable_traits.h"

// Tint and path are kept in public fields, so tests can set them up and read back what a tween did
// without drawing.
class FakeSprite : public eng::Component, public eng::Tintable, public eng::SpriteSwappable {
public:
    eng::Color color = eng::Color::white();
    std::string sprite;
    // Keeps the paths in order, repeats included, while sprite holds just the latest.
    std::vector<std::string> swaps;
    eng::Color tint() const override { return color; }
    void setTint(const eng::Color& c) override { color = c; }
    bool swapSprite(const std::string& path) override {
        sprite = path;
        swaps.push_back(path);
        return true;
    }
};

class FakeText : public eng::Component, public eng::TextHolder {
public:
    std::string text;
    std::vector<std::string> history;
    const std::string& heldText() const override { return text; }
    // The history copies from text, since t has been moved from by then. Writing to text directly
    // leaves no entry.
    void setHeldText(std::string t) override {
        text = std::move(t);
        history.push_back(text);
    }
};
