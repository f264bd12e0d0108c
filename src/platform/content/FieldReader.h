#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/content/FieldKind.h"

namespace bulwark {

// Reads the fields named in a JSON object into an instance, through its Reflect.
class FieldReader final : public FieldSet {
public:
    FieldReader(const Json& object, ReadContext& context) : object_(object), context_(context) {}

    void Visit(std::string_view name, void* member, const FieldKind& kind) override;
    void VisitRanged(std::string_view name, void* member, const FieldKind& kind, const reflection::RangedValues& values,
                     const FieldRange& range) override;
    size_t Matched() const { return matched_; }

private:
    const Json& object_;
    ReadContext& context_;
    size_t matched_ = 0;
};

// Reads `object`'s fields into `target` and reports every key that names no field (`reserved`
// keys belong to the file format).
void ReadFields(const Json& object, void* target, void (*reflect)(void*, FieldSet&), ReadContext& context,
                std::initializer_list<std::string_view> reserved, const std::string& typeName);

}  // namespace bulwark
