/*
 * Turns the JSON of an animation clip into curves and sorted events, and samples a curve at a
 * given time. loadResource parses the text and hands it to fromJson, which passes each curve entry
 * to readCurve and checks the events itself. Errors collect in one ReadContext rather than ending
 * the read at the first bad entry, and a clip with an error is dropped whole. A clip that comes
 * back therefore has at least one key in each curve and its keys in time order.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_io.h"

namespace eng {

// Holds the first value before the first key and the last value after the last, without
// extrapolating; a curve without keys gives 0. The binary search needs the keys in time order.
float AnimCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t between the first and last times, so both neighbours exist. With
    // keys at 0, 1, 1 and 2 and t = 1, the search finds the key at 2 and a is the second key at 1:
    // two keys at one time make a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float span = b.time - a.time;
    if (interpolation == Interpolation::Constant || span <= 0) return a.value;
    const float u = (t - a.time) / span;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite.
    const float u2 = u * u, u3 = u2 * u;
    // Tangents are in value per second, so span scales them to the 0..1 range of u. From 0 at 0 s
    // to 10 at 2 s with flat tangents, t = 0.5 gives u = 0.25 and b a weight of 0.15625: the
    // result is 1.5625, where linear gives 2.5.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.inTangent;
}

namespace {

struct PropertyName {
    const char* name;
    AnimProperty property;
    int channel;  // -1: every channel from a vector value
};

const PropertyName kProperties[] = {
    {"position", AnimProperty::Position, -1},  {"position.x", AnimProperty::Position, 0},
    {"position.y", AnimProperty::Position, 1}, {"position.z", AnimProperty::Position, 2},
    {"rotation", AnimProperty::Rotation, -1},  {"rotation.x", AnimProperty::Rotation, 0},
    {"rotation.y", AnimProperty::Rotation, 1}, {"rotation.z", AnimProperty::Rotation, 2},
    {"scale", AnimProperty::Scale, -1},        {"scale.x", AnimProperty::Scale, 0},
    {"scale.y", AnimProperty::Scale, 1},       {"scale.z", AnimProperty::Scale, 2},
    {"color", AnimProperty::Color, -1},        {"color.r", AnimProperty::Color, 0},
    {"color.g", AnimProperty::Color, 1},       {"color.b", AnimProperty::Color, 2},
    {"color.a", AnimProperty::Color, 3},       {"alpha", AnimProperty::Color, 3},
    {"active", AnimProperty::Active, 0},       {"sprite", AnimProperty::Sprite, 0},
};

// Gives a key without its own tangents the slope between its two neighbours, so the curve passes
// through it without a corner. For keys (0, 0), (1, 4) and (3, 6) the middle slope is 6 / 3 = 2.
// Neighbours at the same time leave it 0 instead of dividing by zero. explicitTangents needs one
// entry per key.
void autoTangents(AnimCurve& c, const std::vector<bool>& explicitTangents) {
    const size_t n = c.keys.size();
    for (size_t i = 0; i < n; ++i) {
        if (explicitTangents[i]) continue;
        float slope = 0;  // flat at the ends
        if (i > 0 && i + 1 < n) {
            const float dt = c.keys[i + 1].time - c.keys[i - 1].time;
            if (dt > 0) slope = (c.keys[i + 1].value - c.keys[i - 1].value) / dt;
        }
        c.keys[i].inTangent = c.keys[i].outTangent = slope;
    }
}

// is_number is also true for integers, so the integer test must come first. 1 arrives as an int
// and 1.0 as a float, and a handler that unpacks the std::any has to ask for that exact type.
// Null, an array or an object gives an empty argument without an error.
std::any eventArgument(const Json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    return {};
}

// One curve entry of the file; a vector property makes one curve per channel.
bool readCurve(const Json& j, ReadContext& ctx, std::vector<AnimCurve>& out) {
    if (!j.is_object()) {
        ctx.error("a curve is an object with \"property\" and \"keys\"");
        return false;
    }
    const std::string prop = j.value("property", "");
    const PropertyName* pn = nullptr;
    for (const auto& p : kProperties)
        if (prop == p.name) pn = &p;
    if (!pn) {
        ctx.error("unknown property \"" + prop +
                  "\" (position, rotation, scale with .x .y .z; color with .r .g .b .a; alpha; "
                  "active; sprite)");
        return false;
    }
    AnimCurve base;
    base.path = j.value("path", "");
    base.property = pn->property;
    const std::string interp = j.value("interpolation", "linear");
    if (interp == "linear")
        base.interpolation = Interpolation::Linear;
    else if (interp == "constant")
        base.interpolation = Interpolation::Constant;
    else if (interp == "smooth")
        base.interpolation = Interpolation::Smooth;
    else {
        ctx.error("unknown interpolation \"" + interp + "\" (linear, constant or smooth)");
        return false;
    }
    // Sprite values are indexes and active is a flag, so they must not blend: halfway from index 0
    // to 2 would show sprite 1. This overrides a valid interpolation from the file; an unknown one
    // has already failed.
    if (pn->property == AnimProperty::Active || pn->property == AnimProperty::Sprite)
        base.interpolation = Interpolation::Constant;
    const Json* keys = j.contains("keys") ? &j["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) {
        ctx.error("\"keys\" needs at least one [time, value]");
        return false;
    }
    // "position.y" gives one curve on channel 1, "position" three on channels 0 to 2, "color" four
    // on 0 to 3. Each starts as a copy of base, with the same path, property and interpolation.
    const int channels = pn->channel >= 0 ? 1 : (pn->property == AnimProperty::Color ? 4 : 3);
    std::vector<AnimCurve> curves(channels, base);
    for (int c = 0; c < channels; ++c) curves[c].channel = pn->channel >= 0 ? pn->channel : c;
    std::vector<bool> explicitTangents;
    float lastTime = -1;
    for (size_t i = 0; i < keys->size(); ++i) {
        ReadContext::Scope s(ctx, ".keys[" + std::to_string(i) + "]");
        const Json& k = (*keys)[i];
        if (!k.is_array() || k.size() < 2 || !k[0].is_number()) {
            ctx.error("a key is [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        Keyframe key;
        key.time = k[0].get<float>();
        // Equal times pass and make a step in the value; only going back in time is an error.
        if (key.time < lastTime) {
            ctx.error("keys must be in time order");
            return false;
        }
        lastTime = key.time;
        const Json& v = k[1];
        const bool tangents = k.size() >= 4 && k[2].is_number() && k[3].is_number();
        explicitTangents.push_back(tangents);
        if (tangents) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
        if (pn->property == AnimProperty::Sprite) {
            if (!v.is_string()) {
                ctx.error("a sprite key's value is a sprite path");
                return false;
            }
            // The index is taken before the path is stored, so it names the entry added next.
            // Paths are not merged: a sprite used by two keys has two indexes.
            key.value = static_cast<float>(curves[0].strings.size());
            curves[0].strings.push_back(v.get<std::string>());
            curves[0].keys.push_back(key);
        } else if (pn->property == AnimProperty::Active) {
            if (!v.is_boolean() && !v.is_number()) {
                ctx.error("an active key's value is true or false");
                return false;
            }
            key.value = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : v.get<float>();
            curves[0].keys.push_back(key);
        } else if (channels == 1) {
            if (!v.is_number()) {
                ctx.error("expected a number");
                return false;
            }
            key.value = v.get<float>();
            curves[0].keys.push_back(key);
        } else {
            float vals[4] = {0, 0, 0, 1};
            if (pn->property == AnimProperty::Color) {
                Color col;
                if (!detail::readColor(v, col, ctx)) return false;
                vals[0] = col.r, vals[1] = col.g, vals[2] = col.b, vals[3] = col.a;
            } else if (!detail::readFloats(v, vals, 3, ctx, "[x, y, z]")) {
                return false;
            }
            for (int c = 0; c < channels; ++c) {
                Keyframe kc = key;
                kc.value = vals[c];
                curves[c].keys.push_back(kc);
            }
        }
    }
    // Automatic tangents need the following key, so they wait until the keys are complete. Curves
    // reach out only here, so an entry that failed above adds none.
    for (auto& c : curves) {
        if (c.interpolation == Interpolation::Smooth) autoTangents(c, explicitTangents);
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const Json& j, const std::string& file,
                                                       const std::string& name) {
    ReadContext ctx(file, nullptr);
    if (!j.is_object()) {
        ctx.error("an animation clip is a JSON object with \"curves\" and \"events\"");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    float last = 0;
    if (j.contains("loop")) {
        ReadContext::Scope s(ctx, "loop");
        readValue(j["loop"], clip->loop, ctx);
    }
    if (j.contains("curves")) {
        const Json& cs = j["curves"];
        if (!cs.is_array())
            ctx.error("\"curves\" is an array");
        else
            for (size_t i = 0; i < cs.size(); ++i) {
                ReadContext::Scope s(ctx, "curves[" + std::to_string(i) + "]");
                // The result can be ignored: a failed curve has raised the error count, which
                // voids the clip at the end, and reading on reports errors in later entries too.
                readCurve(cs[i], ctx, clip->curves);
            }
    }
    for (auto& c : clip->curves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    if (j.contains("events")) {
        const Json& es = j["events"];
        if (!es.is_array())
            ctx.error("\"events\" is an array");
        else
            for (size_t i = 0; i < es.size(); ++i) {
                ReadContext::Scope s(ctx, "events[" + std::to_string(i) + "]");
                const Json& e = es[i];
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
                    !e.contains("function") || !e["function"].is_string()) {
                    ctx.error(
                        "an event is {\"time\": seconds, \"function\": name, \"argument\": ...}");
                    continue;
                }
                AnimEvent ev;
                ev.time = std::max(0.0f, e["time"].get<float>());
                ev.function = e["function"].get<std::string>();
                if (e.contains("argument")) ev.argument = eventArgument(e["argument"]);
                last = std::max(last, ev.time);
                clip->events.push_back(std::move(ev));
            }
    }
    // Stable, so events at the same time keep the file's order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    // A given length may differ from this: with the last key at 2 and a length of 3, the final
    // pose holds for a second before a loop starts over.
    clip->length = last;
    if (j.contains("length")) {
        ReadContext::Scope s(ctx, "length");
        float len = last;
        readValue(j["length"], len, ctx);
        if (len < 0)
            ctx.error("the length cannot be negative");
        else
            clip->length = len;
        for (auto& e : clip->events)
            if (e.time > clip->length)
                log::warn(file, ": event '", e.function, "' at ", e.time,
                          " s lies after the clip's end and never fires");
    }
    if (ctx.errorCount() > 0) return nullptr;
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::loadResource(const ResourceFile& file) {
    // Messages show the path relative to the resource root, with forward slashes on every
    // platform; the clip itself is named by the resource name.
    const std::string display =
        file.path.lexically_relative(file.resources.root()).generic_string();
    Json j;
    if (!parseJson(file.readText(), display, j)) return nullptr;
    return fromJson(j, display, file.name);
}

}  // namespace eng
