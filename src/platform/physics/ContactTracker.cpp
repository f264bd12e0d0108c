#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace bulwark {

namespace {

constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

constexpr size_t kPrefetchAhead = 8;
// How far on in the last step's order a pair is looked for before the table is asked.
constexpr size_t kLookAhead = 64;

bool ByKey(const Contact& a, const Contact& b) { return a.key < b.key; }

}  // namespace

void ContactTracker::Prefetch(std::uint64_t key) const {
    if (!table_.empty()) __builtin_prefetch(&table_[(key * kMix) >> shift_]);
}

std::int64_t ContactTracker::Find(std::uint64_t key) const {
    if (table_.empty()) return -1;
    const size_t mask = table_.size() - 1;
    for (size_t i = (key * kMix) >> shift_;; i = (i + 1) & mask) {
        const std::uint64_t k = table_[i].key;
        if (k == key) return static_cast<std::int64_t>(i);
        if (k == 0) return -1;
    }
}

void ContactTracker::Rebuild() {
    size_t size = 16;
    std::uint32_t bits = 4;
    while (size * 2 < count_ * 3) {
        size <<= 1;
        ++bits;
    }
    std::vector<Cell> old;
    old.swap(table_);
    table_.assign(size, Cell{});
    shift_ = 64 - bits;
    for (const Cell& cell : old)
        if (cell.key != 0) Insert(cell);
}

void ContactTracker::Insert(const Cell& c) {
    const size_t mask = table_.size() - 1;
    size_t i = (c.key * kMix) >> shift_;
    while (table_[i].key != 0) i = (i + 1) & mask;
    table_[i] = c;
}

// Linear probing without tombstones: the cells after the freed one that would no longer be
// reached from their home move back into the gap.
void ContactTracker::Erase(size_t at) {
    const size_t mask = table_.size() - 1;
    size_t gap = at;
    for (size_t i = (at + 1) & mask; table_[i].key != 0; i = (i + 1) & mask) {
        const size_t home = (table_[i].key * kMix) >> shift_;
        // Does the probe from `home` to `i` pass the gap? Then the entry may fill it.
        if (((i - home) & mask) >= ((i - gap) & mask)) {
            table_[gap] = table_[i];
            gap = i;
        }
    }
    table_[gap] = Cell{};
}

void ContactTracker::Diff(std::vector<Contact>& enters, std::vector<Contact>& stays, std::vector<Contact>& exits) {
    enters.clear();
    stays.clear();
    exits.clear();
    gone_.clear();
    // Each list holds at most every contact of this step or of the last one, all of which
    // the step's list has held: with that room they never grow after it did.
    enters.reserve(current_.capacity());
    stays.reserve(current_.capacity());
    exits.reserve(current_.capacity());
    gone_.reserve(current_.capacity());
    // A found pair is marked with the step's number, so no mark needs clearing afterwards.
    if (++step_ == 0) {
        for (Cell& cell : table_) cell.seen = 0;
        step_ = 1;
    }
    // The pairs mostly come in the order of the step before (the grid is walked alike each
    // step): one found a little way on in that order (past the pairs gone in between, such as
    // all those of a projectile that ended) is known as kept without a look into the table.
    // Room as the lists', which grow by doubling: a crowd closing in adds pairs every step.
    if (matched_.capacity() < prev_.capacity()) matched_.reserve(prev_.capacity());
    matched_.assign(prev_.size(), 0);
    size_t cursor = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        // The table is cold after a frame's other work: ask for the cell of a pair a few
        // places on while this one is looked at.
        if (i + kPrefetchAhead < current_.size()) Prefetch(current_[i + kPrefetchAhead].key);
        const Contact& c = current_[i];
        size_t at = prev_.size();
        for (size_t k = cursor, end = std::min(prev_.size(), cursor + kLookAhead); k < end; ++k)
            if (prev_[k].key == c.key) {
                at = k;
                break;
            }
        if (at < prev_.size() && prev_[at].kind == c.kind) {
            matched_[at] = 1;
            cursor = at + 1;
            if (c.stays) stays.push_back(c);
            continue;
        }
        const std::int64_t found = Find(c.key);
        if (found < 0) {
            enters.push_back(c);
            continue;
        }
        Cell& old = table_[static_cast<size_t>(found)];
        old.seen = step_;
        if (old.kind == c.kind) {
            if (c.stays) stays.push_back(c);
        } else {
            exits.push_back(old.ToContact());
            enters.push_back(c);
            old = Cell::Of(c, step_);  // kept, of its new kind
        }
    }
    // Of the last step's pairs, those not met in order nor found in the table are gone.
    for (size_t j = 0; j < prev_.size(); ++j) {
        if (j + kPrefetchAhead < prev_.size() && !matched_[j + kPrefetchAhead]) Prefetch(prev_[j + kPrefetchAhead].key);
        if (matched_[j]) continue;
        const std::int64_t at = Find(prev_[j].key);
        if (at < 0) continue;
        Cell& cell = table_[static_cast<size_t>(at)];
        if (cell.seen == step_) continue;
        cell.seen = step_;  // once, however often it was listed
        exits.push_back(cell.ToContact());
        gone_.push_back(cell.key);
    }
    std::sort(enters.begin(), enters.end(), ByKey);
    std::sort(exits.begin(), exits.end(), ByKey);
    // The table follows the step's pairs by its changes alone: a kept pair is not moved.
    for (std::uint64_t key : gone_)
        if (const std::int64_t at = Find(key); at >= 0) Erase(static_cast<size_t>(at));
    count_ = current_.size();
    const bool resize = table_.empty() || count_ * 4 > table_.size() * 3 || (table_.size() > 64 && count_ * 16 < table_.size());
    if (resize) Rebuild();
    for (const Contact& c : enters)
        if (Find(c.key) < 0) Insert(Cell::Of(c, step_));
    prev_.swap(current_);  // this step's order, for the next one
    if (current_.capacity() < prev_.capacity()) current_.reserve(prev_.capacity());
}

}  // namespace bulwark
