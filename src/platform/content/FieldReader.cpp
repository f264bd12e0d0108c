/*
 * Fills an instance from a JSON object by walking the fields its type reflects, not the keys in
 * the JSON, so a field without a key keeps the value it had. ReadFields makes one reflect pass
 * with a reader that counts its matches and compares them with the size of the object; the names
 * are gathered in a second pass only when the counts differ. Places are pushed on the context
 * around each read, so an error raised deeper down can carry its field.
 */
#include "platform/content/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace bulwark {

namespace {
// 3, 0.5, 1e+30: whole numbers in full (int fields), others to a float's precision.
std::string FormatNumber(double v) {
    // The 1e15 bound keeps the cast to long long in range. Infinity equals its own floor but fails
    // the bound, and NaN fails the first test, so both go to the stream.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s.precision(7);
    s << v;
    return s.str();
}
}  // namespace

std::string FieldRange::Describe() const {
    const bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && high) return "from " + FormatNumber(min) + " to " + FormatNumber(max);
    // An infinite bound means no limit on that side: min 0 with an infinite max reads "0 or more",
    // or "more than 0" with aboveMin.
    if (low) return aboveMin ? "more than " + FormatNumber(min) : FormatNumber(min) + " or more";
    if (high) return FormatNumber(max) + " or less";
    return "of any size";
}

namespace {

class NameCollector final : public FieldSet {
public:
    void Visit(std::string_view name, void*, const FieldKind&) override { names.push_back(name); }
    std::vector<std::string_view> names;
};

void ReportUnknown(const Json& object, void* target, void (*reflect)(void*, FieldSet&), ReadContext& context,
                   std::initializer_list<std::string_view> reserved, const std::string& typeName) {
    NameCollector fields;
    // The collector ignores the member pointers, so this pass changes nothing in the target.
    if (reflect) reflect(target, fields);
    std::string known;
    for (std::string_view v : fields.names) (known += known.empty() ? "" : ", ") += v;
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::string_view key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        if (std::find(fields.names.begin(), fields.names.end(), key) != fields.names.end()) continue;
        context.PushPlace(it.key());
        context.Error("unknown field of " + typeName + " (its fields: " + (known.empty() ? "none" : known) + ")");
        context.PopPlace();
    }
}

}  // namespace

void FieldReader::Visit(std::string_view name, void* member, const FieldKind& kind) {
    auto it = object_.find(name);
    if (it == object_.end()) return;
    ++matched_;
    context_.PushPlace(name);
    kind.Read(*it, member, context_);
    context_.PopPlace();
}

void FieldReader::VisitRanged(std::string_view name, void* member, const FieldKind& kind,
                              const reflection::RangedValues& values, const FieldRange& range) {
    // Visit does not tell whether it found the key, so presence is tested here; a default outside
    // the range raises no error while its field is absent.
    if (!object_.contains(name)) return;
    Visit(name, member, kind);
    const size_t n = values.count(member);
    // An index is pushed only when the JSON holds a list, so an error about a single value names
    // the field alone.
    const bool list = object_.find(name)->is_array();
    context_.PushPlace(name);
    for (size_t i = 0; i < n; ++i) {
        const double v = values.at(member, i);
        if (range.Contains(v)) continue;
        if (list) context_.PushIndex(i);
        context_.Error("expected a number " + range.Describe() + ", got " + FormatNumber(v));
        if (list) context_.PopPlace();
    }
    context_.PopPlace();
}

void ReadFields(const Json& object, void* target, void (*reflect)(void*, FieldSet&), ReadContext& context,
                std::initializer_list<std::string_view> reserved, const std::string& typeName) {
    FieldReader reader(object, context);
    if (reflect) reflect(target, reader);
    // Reserved keys count only when present: 5 keys with 4 matched fields and 1 reserved key add
    // up, and nothing more is done.
    size_t reservedPresent = 0;
    for (std::string_view r : reserved) reservedPresent += object.contains(r) ? 1 : 0;
    // Only a file with unknown keys pays for finding them.
    if (reader.Matched() + reservedPresent != object.size())
        ReportUnknown(object, target, reflect, context, reserved, typeName);
}

}  // namespace bulwark
