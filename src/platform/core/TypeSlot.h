#pragma once

#include <cstddef>

namespace bulwark {

// A small dense number per C++ type, the same in every engine, so engines find their systems and
// services by type in constant time (an index into a vector).
class TypeSlot {
public:
    template <class T>
    static size_t Of() {
        static const size_t slot = Next();
        return slot;
    }

private:
    static size_t Next();
};

}  // namespace bulwark
