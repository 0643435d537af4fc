/*
 * Makes tweens for transforms, tints, plain floats and text, and hands them to the current world's
 * TweenSystem. The factory functions fill in a PropertyTween or TextReveal, bind it to its owner
 * where there is one, and pass it to make(). Start values are read in begin() at the first render,
 * not at creation, so a tween continues from whatever the target shows by then. Without a world or
 * a fitting component the caller gets an empty handle.
 */
#include "engine/tween/tweens.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace eng::tween {

namespace {

// A transform, tint or float value of up to four numbers.
class PropertyTween final : public Tween {
public:
    enum class Kind {
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation,
        Tint,
        Alpha,
        Float
    };

    PropertyTween(Kind k, int n) : kind(k), count(n) {}

    Kind kind;
    // How many of the four numbers are in use: 3 for transforms, 4 for a tint, 1 for alpha or a
    // float.
    int count;
    // The kind decides which of these are set: object for transforms, tintable for Tint and Alpha,
    // the two functions for Float. The pointers are not owned; binding is what stops the tween
    // before they dangle.
    Object* object = nullptr;
    Tintable* tintable = nullptr;
    std::function<float()> getter;
    std::function<void(float)> setter;
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    bool hasFrom = false;

    void setFrom(const float* v, int n) override {
        // A shorter input repeats its last number, so from(0.5) on a scale starts all three axes
        // at 0.5.
        for (int i = 0; i < count; ++i) start[i] = v[std::min(i, n - 1)];
        hasFrom = true;
    }

protected:
    void begin() override {
        if (!hasFrom) read(start);
        // Needs the start value first: from 2 with a relative 3 the end becomes 5. begin() runs
        // once, so a restart does not add it again.
        if (relative)
            for (int i = 0; i < count; ++i) end[i] += start[i];
    }
    void render(int loop, float local) override {
        const float e = easedProgress(loop, local);
        float v[4] = {0, 0, 0, 0};
        // e may leave 0..1 with back and elastic eases: from 0 to 10, e = 1.1 writes 11.
        for (int i = 0; i < count; ++i) v[i] = start[i] + (end[i] - start[i]) * e;
        write(v);
    }

private:
    void read(float* v) const {
        Vec3 p;
        switch (kind) {
            case Kind::Position:
                p = object->transform().position();
                break;
            case Kind::LocalPosition:
                p = object->transform().localPosition();
                break;
            case Kind::LocalScale:
                p = object->transform().localScale();
                break;
            case Kind::Rotation:
                p = object->transform().rotation();
                break;
            case Kind::LocalRotation:
                p = object->transform().localRotation();
                break;
            case Kind::Tint: {
                const Color c = tintable->tint();
                v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                return;
            }
            case Kind::Alpha:
                v[0] = tintable->tint().a;
                return;
            case Kind::Float:
                v[0] = getter ? getter() : 0;
                return;
        }
        // Shared by the transform kinds; the others have returned above.
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
    }
    void write(const float* v) {
        const Vec3 p{v[0], v[1], count > 2 ? v[2] : 0};
        switch (kind) {
            case Kind::Position:
                object->transform().setPosition(p);
                break;
            case Kind::LocalPosition:
                object->transform().setLocalPosition(p);
                break;
            case Kind::LocalScale:
                object->transform().setLocalScale(p);
                break;
            case Kind::Rotation:
                object->transform().setRotation(p);
                break;
            case Kind::LocalRotation:
                object->transform().setLocalRotation(p);
                break;
            case Kind::Tint:
                tintable->setTint({v[0], v[1], v[2], v[3]});
                break;
            case Kind::Alpha: {
                // The tint is read anew on each render, so changes made to its red, green or blue
                // meanwhile are kept.
                Color c = tintable->tint();
                c.a = v[0];
                tintable->setTint(c);
                break;
            }
            case Kind::Float:
                if (setter) setter(v[0]);
                break;
        }
    }
};

// Reveals a text letter by letter by setting ever longer prefixes of it. The prefixes end only at
// the cuts from revealCuts(), so no tag or multi-byte character is shown in halves.
class TextReveal final : public Tween {
public:
    TextHolder* holder = nullptr;
    std::string full;

protected:
    void begin() override { cuts_ = detail::revealCuts(full); }
    void render(int loop, float local) override {
        // Overshooting eases would otherwise index outside cuts_.
        const float e = std::clamp(easedProgress(loop, local), 0.0f, 1.0f);
        const int n = static_cast<int>(cuts_.size()) - 1;
        // The small addition keeps a product that rounds to just under a whole number from showing
        // one letter too few. With 10 letters, e = 0.25 gives 2.
        int k = e >= 1 ? n : std::min(n, static_cast<int>(std::floor(e * n + 1e-4f)));
        // Sets the text only when the count changes. shown_ starts at -1, so the first render
        // writes even an empty prefix.
        if (k == shown_) return;
        shown_ = k;
        holder->setHeldText(full.substr(0, cuts_[k]));
    }

private:
    std::vector<size_t> cuts_;
    int shown_ = -1;
};

TweenSystem* systemOrComplain() {
    World* w = targetWorld();
    if (!w) {
        log::error("tween: no world to run tweens in");
        return nullptr;
    }
    return &TweenSystem::of(*w);
}

// Without a world the tween is destroyed here and the null result becomes an empty handle.
// Otherwise the returned pointer stays good after the move, since only ownership passes to the
// system.
template <class T>
T* make(std::unique_ptr<T> t, float duration) {
    TweenSystem* sys = systemOrComplain();
    if (!sys) return nullptr;
    t->duration = std::max(0.0f, duration);
    return &sys->add(std::move(t));
}

TweenHandle transformTween(Object& o, PropertyTween::Kind kind, Vec3 to, float duration) {
    auto t = std::make_unique<PropertyTween>(kind, 3);
    t->object = &o;
    t->end[0] = to.x, t->end[1] = to.y, t->end[2] = to.z;
    t->bindTo(o);
    return TweenHandle(make(std::move(t), duration));
}

// The first component of `o` that can be tinted, with its owner for binding.
Tintable* findTintable(Object& o, Component** owner) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* t = dynamic_cast<Tintable*>(o.component(i))) {
            *owner = o.component(i);
            return t;
        }
    log::warn("tween: '", o.path(), "' has nothing to tint (no sprite, image or text)");
    return nullptr;
}

TweenHandle tintTween(Tintable& target, const Trackable* owner, bool alpha, Color to,
                      float duration) {
    // Alpha uses a single number, so its end value sits in end[0] and not in the fourth place.
    auto t = std::make_unique<PropertyTween>(
        alpha ? PropertyTween::Kind::Alpha : PropertyTween::Kind::Tint, alpha ? 1 : 4);
    t->tintable = &target;
    if (alpha)
        t->end[0] = to.a;
    else
        t->end[0] = to.r, t->end[1] = to.g, t->end[2] = to.b, t->end[3] = to.a;
    if (owner) t->bindTo(*owner);
    return TweenHandle(make(std::move(t), duration));
}

// Sets `end` just past the '>' and only on success. "<b>", "</b>" and "<color=red>" are tags; "<3"
// and "< b" are not, as a name needs at least one letter, '-' or '_'.
bool isTagStart(const std::string& s, size_t i, size_t* end) {
    // <name>, </name>, <name=value>; anything else is ordinary text.
    if (s[i] != '<') return false;
    size_t j = i + 1;
    if (j < s.size() && s[j] == '/') ++j;
    const size_t nameStart = j;
    while (j < s.size() &&
           (std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '-' || s[j] == '_'))
        ++j;
    if (j == nameStart) return false;
    if (j < s.size() && s[j] == '=') {
        // The value ends at '>', '<' or a newline, or 128 bytes after the opening '<', which keeps
        // an unclosed tag from scanning the whole text.
        ++j;
        while (j < s.size() && s[j] != '>' && s[j] != '<' && s[j] != '\n' && j - i < 128) ++j;
    }
    if (j >= s.size() || s[j] != '>') return false;
    *end = j + 1;
    return true;
}

// The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE,
// so three.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte counts alone
}

}  // namespace

World* targetWorld() {
    return World::current();
}

TweenHandle move(Object& o, Vec3 to, float d) {
    return transformTween(o, PropertyTween::Kind::Position, to, d);
}
TweenHandle moveLocal(Object& o, Vec3 to, float d) {
    return transformTween(o, PropertyTween::Kind::LocalPosition, to, d);
}
TweenHandle scale(Object& o, Vec3 to, float d) {
    return transformTween(o, PropertyTween::Kind::LocalScale, to, d);
}
TweenHandle scale(Object& o, float to, float d) {
    return scale(o, Vec3{to, to, to}, d);
}
TweenHandle rotate(Object& o, Vec3 to, float d) {
    return transformTween(o, PropertyTween::Kind::Rotation, to, d);
}
TweenHandle rotateLocal(Object& o, Vec3 to, float d) {
    return transformTween(o, PropertyTween::Kind::LocalRotation, to, d);
}

TweenHandle color(Object& o, Color to, float d) {
    Component* owner = nullptr;
    Tintable* t = findTintable(o, &owner);
    return t ? tintTween(*t, owner, false, to, d) : TweenHandle();
}
TweenHandle fade(Object& o, float alpha, float d) {
    Component* owner = nullptr;
    Tintable* t = findTintable(o, &owner);
    return t ? tintTween(*t, owner, true, Color{0, 0, 0, alpha}, d) : TweenHandle();
}
TweenHandle color(Tintable& target, Color to, float d) {
    // A target that is not Trackable gives null and leaves the tween unbound; the caller must then
    // keep the target alive for as long as the tween runs.
    return tintTween(target, dynamic_cast<const Trackable*>(&target), false, to, d);
}
TweenHandle fade(Tintable& target, float alpha, float d) {
    return tintTween(target, dynamic_cast<const Trackable*>(&target), true, Color{0, 0, 0, alpha},
                     d);
}

// Nothing is bound here, so whatever the two functions capture must outlive the tween, unless the
// caller uses bindTo() on the handle. An empty getter starts from 0.
TweenHandle to(std::function<float()> getter, std::function<void(float)> setter, float value,
               float d) {
    auto t = std::make_unique<PropertyTween>(PropertyTween::Kind::Float, 1);
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->end[0] = value;
    return TweenHandle(make(std::move(t), d));
}

TweenHandle text(TextHolder& target, std::string value, float d) {
    auto t = std::make_unique<TextReveal>();
    t->holder = &target;
    t->full = std::move(value);
    if (auto* owner = dynamic_cast<const Trackable*>(&target)) t->bindTo(*owner);
    return TweenHandle(make(std::move(t), d));
}

TweenHandle text(Object& o, std::string value, float d) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* h = dynamic_cast<TextHolder*>(o.component(i)))
            return text(*h, std::move(value), d);
    log::warn("tween: '", o.path(), "' has no text to reveal");
    return {};
}

// The sequence is a free tween itself and starts at a coming pass of the system. Entries have to
// be added before that, because a started sequence refuses them.
SequenceHandle sequence() {
    TweenSystem* sys = systemOrComplain();
    if (!sys) return {};
    return SequenceHandle(&sys->add(std::make_unique<Sequence>()));
}

int kill(const Trackable& owner, bool complete) {
    World* w = targetWorld();
    if (!w) return 0;
    // Looks the system up without adding one: no system means no tweens to kill.
    TweenSystem* sys = w->system<TweenSystem>();
    return sys ? sys->killBoundTo(owner, complete) : 0;
}

}  // namespace eng::tween

namespace eng::tween::detail {

// Returns byte lengths of the prefixes to show, starting with 0. "<b>Hi</b>" gives 0, 4, 9: the
// opening tag comes with the H, the closing one with the i.
std::vector<size_t> revealCuts(const std::string& s) {
    std::vector<size_t> cuts{0};
    size_t i = 0, end = 0;
    while (i < s.size()) {
        if (isTagStart(s, i, &end)) {
            i = end;  // tags before a letter arrive with it
            continue;
        }
        // The min() covers a character cut off at the end of the text.
        i = std::min(s.size(), i + utf8Length(static_cast<unsigned char>(s[i])));
        while (i < s.size() && isTagStart(s, i, &end)) i = end;  // closing tags come at once
        cuts.push_back(i);
    }
    // Reached by text made of tags alone, which then appears in one step. An empty text keeps the
    // single cut 0.
    if (cuts.back() != s.size()) cuts.push_back(s.size());
    return cuts;
}

}  // namespace eng::tween::detail
