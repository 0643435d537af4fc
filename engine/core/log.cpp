/*
 * Passes each log line to one shared sink under a mutex, so lines from several threads do not mix.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace eng::log {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

void writeStderr(LogLevel level, std::string_view message) {
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)],
                 static_cast<int>(message.size()), message.data());
}

// Built on first use, so logging works during static initialisation too.
LogSink& sink() {
    static LogSink s = writeStderr;
    return s;
}

}  // namespace

void write(LogLevel level, std::string_view message) {
    // Held while the sink runs: a sink must not log or call setSink itself.
    std::lock_guard lock(sinkMutex());
    sink()(level, message);
}

LogSink setSink(LogSink next) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(sink());
    sink() = next ? std::move(next) : LogSink(writeStderr);
    return previous;
}

}  // namespace eng::log
