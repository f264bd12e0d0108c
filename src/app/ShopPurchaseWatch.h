#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/LifeToken.h"

namespace bulwark {

class Scene;

// Reports what is bought and put on in a level's shops: "upgrade:<item>" for every level
// bought, "wear:<item>" for every item put on while its shop is open. Only reads the scene.
class ShopPurchaseWatch {
public:
    using Report = std::function<void(const std::string&)>;

    ShopPurchaseWatch() = default;
    ShopPurchaseWatch(const ShopPurchaseWatch&) = delete;
    ShopPurchaseWatch& operator=(const ShopPurchaseWatch&) = delete;
    ~ShopPurchaseWatch();

    // Follows the shops of `scene` from now on (and stops following the last scene's).
    void Attach(Scene& scene, Report report);

    LifeWatch Life() const { return token_ ? token_->Watch() : LifeWatch{}; }

private:
    // Item records outlive the scene: listeners on them go when the next scene is attached.
    std::unique_ptr<LifeToken> token_;
};

}  // namespace bulwark
