/*
 * Turns a replay script into a list of steps without running anything. Text is parsed first, then
 * each entry of "steps" becomes one ReplayStep with its kind, label and arguments, and an "expect"
 * step also gets its condition from the factory that the lookup returns. Problems are stored in
 * the step's error, so one bad entry does not stop the rest from being read. The argument helpers
 * at the end report through the same kind of error string and keep the first message.
 */
#include "engine/replay/replay_script.h"

#include <exception>
#include <limits>

#include "engine/core/json_read.h"

namespace eng {

std::vector<ReplayStep> readReplayText(std::string_view text, const ConditionLookup& find) {
    Json script;
    std::string why;
    if (!parseJsonText(text, script, why))
        return {{"file", {}, "file", "is not valid JSON: " + why, {}}};
    return readReplayScript(script, find);
}

std::vector<ReplayStep> readReplayScript(const Json& script, const ConditionLookup& find) {
    const Json* list = script.is_object() && script.contains("steps") ? &script["steps"] : nullptr;
    if (!list || !list->is_array()) return {{"file", {}, "file", "needs \"steps\": [...]", {}}};
    // Array order decides when an object holds several of these keys: {"expect": ..., "tap": ...}
    // is read as a tap.
    static const char* kinds[] = {"tap",  "press",       "move",   "release",    "drag",
                                  "wait", "waitSeconds", "expect", "screenshot", "key"};
    std::vector<ReplayStep> steps;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& j = (*list)[i];
        ReplayStep s;
        // A copy, because the script may be a local of readReplayText that is gone before the
        // steps are used.
        s.args = std::make_shared<const Json>(j);
        s.label = "step " + std::to_string(i + 1);
        if (j.is_object())
            for (const char* k : kinds)
                if (j.contains(k)) {
                    s.kind = k;
                    break;
                }
        if (s.kind.empty()) {
            s.error =
                "not a step (expected one of tap, press, move, release, drag, key, wait, "
                "waitSeconds, expect, screenshot)";
        } else if (s.kind == "expect") {
            const Json& name = j["expect"];
            // An empty lookup is tested first, since calling an empty std::function throws.
            const ConditionFactory* f =
                name.is_string() && find ? find(name.get<std::string>()) : nullptr;
            s.label +=
                " (expect " + (name.is_string() ? name.get<std::string>() : std::string("?")) + ")";
            if (!f) {
                s.error = "unknown condition";
            } else {
                // A condition added by a game layer may still trip over its arguments.
                try {
                    s.condition = (*f)(j, s.error);
                } catch (const std::exception& e) {
                    s.error = std::string("wrong arguments: ") + e.what();
                    s.condition = {};
                }
            }
            // Covers a factory that returns an empty condition without giving a reason.
            if (s.error.empty() && !s.condition) s.error = "the condition could not be made";
        } else {
            s.label += " (" + s.kind + ")";
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

namespace replay_conditions {

std::string textArg(const Json& args, const char* key, std::string& error, bool required) {
    const bool has = args.is_object() && args.contains(key);
    // A value of the wrong type is an error even when the argument is optional; only a missing
    // optional one gives an empty string silently.
    if ((has && !args[key].is_string()) || (!has && required)) {
        if (error.empty()) error = std::string("needs \"") + key + "\" (a string)";
        return {};
    }
    return has ? args[key].get<std::string>() : std::string();
}

bool flagArg(const Json& args, const char* key, bool fallback, std::string& error) {
    if (!args.is_object() || !args.contains(key)) return fallback;
    if (!args[key].is_boolean()) {
        if (error.empty()) error = std::string("\"") + key + "\" must be true or false";
        return fallback;
    }
    return args[key].get<bool>();
}

int intArg(const Json& args, const char* key, int fallback, std::string& error) {
    if (!args.is_object() || !args.contains(key)) return fallback;
    const Json& v = args[key];
    // The range is checked as a double, which holds each int exactly, before narrowing. With a
    // 32-bit int, 3000000000 exceeds 2147483647 and gives the fallback with an error instead of a
    // wrapped number.
    if (!v.is_number_integer() || v.get<double>() < std::numeric_limits<int>::min() ||
        v.get<double>() > std::numeric_limits<int>::max()) {
        if (error.empty()) error = std::string("\"") + key + "\" must be a whole number";
        return fallback;
    }
    return v.get<int>();
}

}  // namespace replay_conditions
}  // namespace eng
