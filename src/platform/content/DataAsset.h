#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldProblem.h"

namespace bulwark {

// An editor-authored object shared by reference across scenes (WalletSO, GameEvent, IntValue,
// ...). The asset database loads each one once per run and owns it.
class DataAsset {
public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;
    virtual ~DataAsset() = default;

    // The asset's path under content/assets without extension ("economy/Wallet").
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Runs once its fields are read without error; an asset with problems is not handed out.
    virtual void CheckFields(std::vector<FieldProblem>& /*problems*/) const {}

private:
    std::string name_;
};

}  // namespace bulwark
