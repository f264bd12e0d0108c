#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/Analytics.h"

namespace bulwark {

// The analytics file inside the data directory.
inline constexpr std::string_view ANALYTICS_FILE_NAME = "analytics.jsonl";

// Buffers events and appends them to a file on Flush, one JSON object a line:
// {"event":"level_start","params":{"level":3}}. A failed write is logged with the file's path
// and the events stay buffered for the next Flush.
class JsonLinesAnalytics : public Analytics {
public:
    explicit JsonLinesAnalytics(std::filesystem::path file);

    void LogEvent(std::string_view name, const AnalyticsParams& params) override;
    void Flush() override;

    const std::filesystem::path& File() const { return file_; }
    size_t PendingCount() const { return pending_.size(); }

private:
    std::filesystem::path file_;
    std::vector<std::string> pending_;  // serialized lines
};

}  // namespace bulwark
