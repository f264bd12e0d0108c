#pragma once

#include <string>

namespace bulwark {

// The shortest decimal text that reads back as the same float ("0.5", "12", "1E-05" style avoided:
// plain digits, as the game prints numbers to players).
std::string FormatFloat(float value);

}  // namespace bulwark
