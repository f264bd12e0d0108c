/*
 * Serializes analytics events to JSON text as they are logged and holds them in memory until Flush
 * appends them to the file.
 */
#include "platform/sdk/JsonLinesAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace bulwark {

namespace {
nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesAnalytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
    nlohmann::json line;
    line["event"] = std::string(name);
    // Set up front so that an event without parameters still carries an empty object.
    line["params"] = nlohmann::json::object();
    for (const auto& [key, value] : params) line["params"][key] = ToJson(value);
    // Replacement of invalid UTF-8 keeps one bad name from losing the whole buffer.
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::Flush() {
    if (pending_.empty()) return;
    std::error_code ec;
    // The error code is not examined, because a missing directory shows up as a failed stream
    // below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    for (const std::string& line : pending_) out << line << '\n';
    out.flush();
    // Returning before the clear is what keeps the events for the next Flush.
    if (!out) {
        Log::Error("Cannot write analytics events to " + file_.string() + "; they stay buffered");
        return;
    }
    pending_.clear();
}

}  // namespace bulwark
