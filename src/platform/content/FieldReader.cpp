#include "platform/content/FieldReader.h"

#include <algorithm>
#include <vector>

namespace bulwark {

namespace {

class NameCollector final : public FieldSet {
public:
    void Visit(std::string_view name, void*, const FieldKind&) override { names.push_back(name); }
    std::vector<std::string_view> names;
};

void ReportUnknown(const Json& object, void* target, void (*reflect)(void*, FieldSet&), ReadContext& context,
                   std::initializer_list<std::string_view> reserved, const std::string& typeName) {
    NameCollector fields;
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

void ReadFields(const Json& object, void* target, void (*reflect)(void*, FieldSet&), ReadContext& context,
                std::initializer_list<std::string_view> reserved, const std::string& typeName) {
    FieldReader reader(object, context);
    if (reflect) reflect(target, reader);
    size_t reservedPresent = 0;
    for (std::string_view r : reserved) reservedPresent += object.contains(r) ? 1 : 0;
    // Only a file with unknown keys pays for finding them.
    if (reader.Matched() + reservedPresent != object.size())
        ReportUnknown(object, target, reflect, context, reserved, typeName);
}

}  // namespace bulwark
