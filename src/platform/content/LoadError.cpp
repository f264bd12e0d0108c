#include "platform/content/LoadError.h"

namespace bulwark {

std::string LoadError::ToString() const {
    std::string text = file.empty() ? "<content>" : file;
    if (line > 0) text += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!object.empty()) text += ": object '" + object + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    return text + ": " + message;
}

std::string FormatErrors(const LoadErrors& errors) {
    std::string text;
    for (const LoadError& e : errors) text += e.ToString() + "\n";
    return text;
}

}  // namespace bulwark
