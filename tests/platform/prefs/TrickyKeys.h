#pragma once

#include <string>
#include <vector>

namespace bulwark {

// Keys that break stores which paste keys into SQL text or trim, fold or re-encode them.
inline std::vector<std::string> TrickyKeys() {
    return {
        "",
        " ",
        "wallet",
        "Wallet",
        "wallet ",
        "it's",
        "say \"hi\"",
        "'; DROP TABLE prefs; --",
        "\"); DELETE FROM prefs; --",
        "key = ?1 OR 1=1",
        "%_*",
        "line\nbreak\ttab",
        "h\xC3\xA9ros \xE2\x9A\x94 \xE5\x9F\x8E \xF0\x9F\x8F\xB0",
        std::string(100000, 'k') + "end",
    };
}

}  // namespace bulwark
