#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bulwark {

enum class ContactKind : std::uint8_t { Trigger, Collision };

// One overlapping pair of colliders, known by their registration serials (the lower first)
// and their slots in the collider set.
struct Contact {
    std::uint64_t key = 0;  // serialA << 32 | serialB, serialA < serialB
    std::uint32_t slotA = 0, slotB = 0;
    ContactKind kind = ContactKind::Trigger;
    // A trigger pair both of whose colliders report stays (as they did when it was found);
    // the other kept pairs only serve to tell enters from exits.
    bool stays = false;

    std::uint32_t SerialA() const { return static_cast<std::uint32_t>(key >> 32); }
    std::uint32_t SerialB() const { return static_cast<std::uint32_t>(key); }
};

// Diffs the overlapping pairs of one physics step against the step before: new pairs enter,
// kept pairs stay, missing pairs exit. A pair that changed kind exits and enters again.
class ContactTracker {
public:
    void BeginStep() { current_.clear(); }
    void Add(const Contact& c) { current_.push_back(c); }

    // Enters and exits come in serial order (older colliders first); stays, only of the pairs
    // that report them, in finding order.
    void Diff(std::vector<Contact>& enters, std::vector<Contact>& stays, std::vector<Contact>& exits);

    size_t LastStepCount() const { return count_; }

private:
    // A kept pair, packed into 24 bytes: a crowd inside range volumes keeps thousands of pairs,
    // and the table is looked into every step.
    struct Cell {
        std::uint64_t key = 0;
        std::uint32_t slotA = 0, slotB = 0;
        ContactKind kind = ContactKind::Trigger;
        bool stays = false;
        std::uint32_t seen = 0;  // the step that last found it

        Contact ToContact() const { return Contact{key, slotA, slotB, kind, stays}; }
        static Cell Of(const Contact& c, std::uint32_t step) { return Cell{c.key, c.slotA, c.slotB, c.kind, c.stays, step}; }
    };
    static_assert(sizeof(Cell) == 24);
    std::int64_t Find(std::uint64_t key) const;
    // Sized for this step's pairs (up to two thirds full), with the kept ones moved over.
    void Rebuild();
    void Insert(const Cell& c);
    void Erase(size_t at);

    std::vector<Contact> current_;
    std::vector<Contact> prev_;            // the last step's pairs, in the order they were found
    std::vector<std::uint8_t> matched_;    // scratch: which of them this step met in order
    std::vector<std::uint64_t> gone_;  // scratch: the keys of this step's exits
    std::vector<Cell> table_;  // last step's pairs, open addressing; key 0 marks a free cell
    std::uint32_t shift_ = 64;
    std::uint32_t step_ = 0;  // counts the diffs
    size_t count_ = 0;
};

}  // namespace bulwark
