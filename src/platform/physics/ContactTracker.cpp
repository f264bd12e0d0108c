#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace bulwark {

namespace {

constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

bool ByKey(const Contact& a, const Contact& b) { return a.key < b.key; }

}  // namespace

std::int64_t ContactTracker::Find(std::uint64_t key) const {
    if (table_.empty()) return -1;
    const size_t mask = table_.size() - 1;
    for (size_t i = (key * kMix) >> shift_;; i = (i + 1) & mask) {
        const std::uint64_t k = table_[i].contact.key;
        if (k == key) return static_cast<std::int64_t>(i);
        if (k == 0) return -1;
    }
}

void ContactTracker::Rebuild() {
    size_t size = 16;
    std::uint32_t bits = 4;
    while (size < current_.size() * 2) {
        size <<= 1;
        ++bits;
    }
    if (table_.size() != size) table_.resize(size);
    std::fill(table_.begin(), table_.end(), Cell{});
    shift_ = 64 - bits;
    const size_t mask = size - 1;
    for (const Contact& c : current_) {
        size_t i = (c.key * kMix) >> shift_;
        while (table_[i].contact.key != 0) i = (i + 1) & mask;
        table_[i].contact = c;
    }
    count_ = current_.size();
}

void ContactTracker::Diff(std::vector<Contact>& enters, std::vector<Contact>& stays, std::vector<Contact>& exits) {
    enters.clear();
    stays.clear();
    exits.clear();
    // Each list holds at most every contact of this step or of the last one, all of which
    // the step's list has held: with that room they never grow after it did.
    enters.reserve(current_.capacity());
    stays.reserve(current_.capacity());
    exits.reserve(current_.capacity());
    for (const Contact& c : current_) {
        const std::int64_t at = Find(c.key);
        if (at < 0) {
            enters.push_back(c);
            continue;
        }
        Cell& old = table_[static_cast<size_t>(at)];
        old.seen = true;
        if (old.contact.kind == c.kind) {
            stays.push_back(c);
        } else {
            exits.push_back(old.contact);
            enters.push_back(c);
        }
    }
    for (const Cell& cell : table_)
        if (cell.contact.key != 0 && !cell.seen) exits.push_back(cell.contact);
    std::sort(enters.begin(), enters.end(), ByKey);
    std::sort(exits.begin(), exits.end(), ByKey);
    Rebuild();
}

}  // namespace bulwark
