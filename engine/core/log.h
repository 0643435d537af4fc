// Engine log: levels, a replaceable sink, and a debug channel that compiles
// away in release builds.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log {

void write(LogLevel level, std::string_view message);

// Replaces where lines go (stderr by default); returns the previous sink.
LogSink setSink(LogSink sink);

template <class... A>
std::string concat(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

template <class... A>
void info(const A&... parts) {
    write(LogLevel::Info, concat(parts...));
}
template <class... A>
void warn(const A&... parts) {
    write(LogLevel::Warning, concat(parts...));
}
template <class... A>
void error(const A&... parts) {
    write(LogLevel::Error, concat(parts...));
}

}  // namespace log
}  // namespace eng

#ifdef NDEBUG
#define ENG_DEBUG(...) ((void)0)
#else
#define ENG_DEBUG(...) ::eng::log::write(::eng::LogLevel::Debug, ::eng::log::concat(__VA_ARGS__))
#endif
