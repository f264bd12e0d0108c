#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "platform/physics/ContactTracker.h"

namespace bulwark {
namespace {

std::vector<std::uint64_t> Keys(const std::vector<Contact>& contacts) {
    std::vector<std::uint64_t> keys;
    for (const Contact& c : contacts) keys.push_back(c.key);
    return keys;
}

// Steps of pairs that come and go at random, the set growing to thousands and shrinking to a
// few (the table grows, shrinks and has long probe runs to close up): each step's enters,
// stays and exits are the difference from the step before, a pair that changed kind exits and
// enters again, and only pairs that report stays are listed as stays. The pairs come shuffled,
// or, as the physics finds them, mostly in the order of the step before with new ones among
// them.
TEST(ContactTracker, DiffsEveryStepAgainstTheOneBefore) {
    for (const bool shuffled : {true, false}) {
        SCOPED_TRACE(shuffled ? "shuffled" : "in the last step's order");
        std::mt19937 rng(7);
        std::vector<std::uint64_t> lastOrder;
        ContactTracker tracker;
        std::map<std::uint64_t, ContactKind> last;
        std::vector<Contact> enters, stays, exits;
        for (int step = 0; step < 300; ++step) {
            const int phase = step / 50;
            const std::uint32_t universe = phase % 2 == 0 ? 4000 : 60;
            const double keep = step % 7 == 0 ? 0.2 : 0.9;
            std::map<std::uint64_t, ContactKind> now;
            std::vector<Contact> found;
            std::uniform_real_distribution<double> u(0, 1);
            auto add = [&](std::uint64_t key, ContactKind kind) {
                if (now.count(key)) return;
                now[key] = kind;
                const auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
                found.push_back(Contact{key, a, b, kind, kind == ContactKind::Trigger && (a + b) % 2 == 0});
            };
            for (std::uint64_t key : lastOrder)
                if (u(rng) < keep) add(key, u(rng) < 0.05 ? ContactKind::Collision : last[key]);
            const size_t kept = found.size();
            for (int n = 0; n < static_cast<int>(universe / 8); ++n) {
                const std::uint32_t a = 1 + rng() % universe, b = a + 1 + rng() % 5;
                add(static_cast<std::uint64_t>(a) << 32 | b, u(rng) < 0.5 ? ContactKind::Trigger : ContactKind::Collision);
            }
            if (shuffled) {
                std::shuffle(found.begin(), found.end(), rng);
            } else {
                // Each new pair among the kept ones, at a random place.
                for (size_t i = kept; i < found.size(); ++i)
                    std::rotate(found.begin() + static_cast<std::ptrdiff_t>(rng() % (i + 1)), found.begin() + static_cast<std::ptrdiff_t>(i),
                                found.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            }
            lastOrder = Keys(found);

            tracker.BeginStep();
            for (const Contact& c : found) tracker.Add(c);
            tracker.Diff(enters, stays, exits);

            std::vector<std::uint64_t> wantEnters, wantExits, wantStays;
            for (const auto& [key, kind] : now) {
                auto old = last.find(key);
                if (old == last.end() || old->second != kind) wantEnters.push_back(key);
            }
            for (const auto& [key, kind] : last) {
                auto kept = now.find(key);
                if (kept == now.end() || kept->second != kind) wantExits.push_back(key);
            }
            for (const Contact& c : found) {
                auto old = last.find(c.key);
                if (old != last.end() && old->second == c.kind && c.stays) wantStays.push_back(c.key);
            }
            ASSERT_EQ(Keys(enters), wantEnters) << "step " << step;
            ASSERT_EQ(Keys(exits), wantExits) << "step " << step;
            ASSERT_EQ(Keys(stays), wantStays) << "step " << step;
            for (const Contact& c : exits) ASSERT_EQ(c.kind, last[c.key]) << "an exit carries the kind it had";
            EXPECT_EQ(tracker.LastStepCount(), now.size());
            last = now;
        }
    }
}

}  // namespace
}  // namespace bulwark
