#pragma once

#include "platform/core/GameObject.h"
#include "shops/ShopController.h"

namespace bulwark {

// The smallest shop: its screen opens and closes and says so.
class PlainShop : public ShopController {
public:
    void Enter() override {
        if (canvas) canvas->SetActive(true);
        Entered.Raise();
    }
    void Exit() override {
        if (canvas) canvas->SetActive(false);
        Exited.Raise();
    }
};

}  // namespace bulwark
