#pragma once

#include <string>

namespace bulwark {

// A fault a component or data asset finds in editor fields that only make sense together (a
// table shorter than the levels it is read at), reported as a load error at that field.
struct FieldProblem {
    std::string field;
    std::string message;
};

}  // namespace bulwark
