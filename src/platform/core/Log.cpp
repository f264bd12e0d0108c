/*
 * Sends each log line to one process-wide sink, or to stderr while that sink is empty. A capture
 * installs itself as the sink and puts the previous one back when destroyed, so nested captures
 * must end in reverse order of creation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace bulwark {

namespace {
Log::Sink& CurrentSink() {
    // Built on first use, so static initialisers elsewhere can already log.
    static Log::Sink sink;
    return sink;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    // A string_view need not end in a null, so its length is passed as the precision, which must
    // be an int.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace bulwark
