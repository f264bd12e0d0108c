#pragma once

#include <string>
#include <vector>

namespace bulwark {

// One problem found in a content file, with its place: the file (relative to the content
// folder), the object path inside it, the field, and what was expected there.
struct LoadError {
    std::string file;
    std::string object;   // "Castle/House1", empty for the file as a whole
    std::string field;    // "Building.health", "components[2]", empty when not about a field
    std::string message;  // "expected a number, got \"ten\""
    int line = 0;         // for malformed JSON
    int column = 0;

    // "scenes/Level1.json: Castle/House1: Building.health: expected a number, got \"ten\""
    std::string ToString() const;
};

using LoadErrors = std::vector<LoadError>;

// A name from a content file as an error quotes it: cut to a readable length ("Orc...", with the
// full length said) so a mutated or runaway name cannot flood the report.
std::string ShownName(const std::string& name);

// One line per error.
std::string FormatErrors(const LoadErrors& errors);

}  // namespace bulwark
