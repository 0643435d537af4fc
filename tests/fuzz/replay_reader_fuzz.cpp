// Arbitrary bytes as a replay script, read into steps as the runner reads
// them. "expect" steps go through a condition that takes its arguments with
// the helpers every condition uses. Nothing may crash, throw or trip a
// sanitizer: a bad script only gives failing steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/replay/replay_script.h"

namespace {

eng::Condition probe(const eng::Json& args, std::string& error) {
    using namespace eng::replay_conditions;
    const std::string path = textArg(args, "path", error);
    const std::string other = textArg(args, "near", error, false);
    const bool active = flagArg(args, "active", true, error);
    const int count = intArg(args, "count", 1, error);
    if (!error.empty()) return {};
    return [=](eng::World&) -> eng::ConditionResult {
        return {active && count > 0, path + other};
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    static const eng::ConditionFactory factory = probe;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto steps = eng::readReplayText(text, [](std::string_view name) {
        return name == "probe" ? &factory : nullptr;
    });
    if (steps.empty() && text.find("steps") == std::string::npos) std::abort();
    for (const auto& s : steps)
        if (s.label.empty() || (s.kind == "expect" && s.error.empty() && !s.condition)) std::abort();
    const auto copy = steps;  // the runner keeps its steps by value
    (void)copy;
    return 0;
}
