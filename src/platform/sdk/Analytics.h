#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bulwark {

using AnalyticsValue = std::variant<int32_t, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// The product-analytics SDK: events are buffered and sent on Flush. A phone build implements
// it over the vendor's SDK; the desktop writes them to a file (JsonLinesAnalytics).
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(std::string_view name, const AnalyticsParams& params) = 0;
    virtual void Flush() = 0;
};

}  // namespace bulwark
