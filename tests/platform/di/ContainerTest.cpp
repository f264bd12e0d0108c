/*
 * Binds objects on the stack to a container and looks them up by type, checking that a binding
 * holds for exactly the type it was made under and that a miss is logged by one of the two lookups
 * only.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/di/Container.h"

namespace bulwark {
namespace {

struct Wallet {
    int coins = 0;
};
struct Shop {
    virtual ~Shop() = default;
};
struct Padding {
    long pad = 0;
};
// Derived with a base at a non-zero offset: binding must keep the adjusted pointer.
struct CoinShop : Padding, Shop {};

TEST(Container, BoundInstancesResolveByTheirBoundType) {
    Container c;
    Wallet wallet;
    CoinShop shop;
    c.BindInstance<Wallet>(&wallet);
    c.BindInstance<Shop>(&shop);
    EXPECT_TRUE(c.HasBinding<Wallet>());
    EXPECT_EQ(c.Resolve<Wallet>(), &wallet);
    EXPECT_EQ(c.Resolve<Shop>(), static_cast<Shop*>(&shop));
    EXPECT_FALSE(c.HasBinding<CoinShop>()) << "bound as the base only";
    Wallet other;
    // Both wallets live on the stack, so a binding must never delete what it points to, neither
    // when it is replaced nor when the container goes.
    c.BindInstance<Wallet>(&other);
    EXPECT_EQ(c.Resolve<Wallet>(), &other) << "a later binding replaces the earlier one";
}

TEST(Container, MissingBindingsAreReportedByResolveOnly) {
    Container c;
    LogCapture capture;
    EXPECT_EQ(c.TryResolve<Wallet>(), nullptr);
    // Asked before Resolve runs, since the capture would hold that call's error afterwards.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(c.Resolve<Wallet>(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "::Wallet")) << "the type is named as written";
    Wallet wallet;
    c.BindInstance<Wallet>(&wallet);
    c.Clear();
    EXPECT_FALSE(c.HasBinding<Wallet>());
}

}  // namespace
}  // namespace bulwark
