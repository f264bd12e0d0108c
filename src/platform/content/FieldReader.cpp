#include "platform/content/FieldReader.h"

#include <algorithm>

namespace bulwark {

void FieldReader::Visit(std::string_view name, void* member, const FieldKind& kind) {
    visited_.push_back(name);
    auto it = object_.find(name);
    if (it == object_.end()) return;
    ++matched_;
    context_.PushPlace(std::string(name));
    kind.Read(*it, member, context_);
    context_.PopPlace();
}

void FieldReader::ReportUnknown(std::initializer_list<std::string_view> reserved, const std::string& typeName) {
    size_t reservedPresent = 0;
    for (std::string_view r : reserved) reservedPresent += object_.contains(r) ? 1 : 0;
    if (matched_ + reservedPresent == object_.size()) return;
    std::string known;
    for (std::string_view v : visited_) (known += known.empty() ? "" : ", ") += v;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        std::string_view key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        if (std::find(visited_.begin(), visited_.end(), key) != visited_.end()) continue;
        context_.PushPlace(it.key());
        context_.Error("unknown field of " + typeName + " (its fields: " + (known.empty() ? "none" : known) + ")");
        context_.PopPlace();
    }
}

void ReadFields(const Json& object, void* target, void (*reflect)(void*, FieldSet&), ReadContext& context,
                std::initializer_list<std::string_view> reserved, const std::string& typeName) {
    FieldReader reader(object, context);
    if (reflect) reflect(target, reader);
    reader.ReportUnknown(reserved, typeName);
}

}  // namespace bulwark
