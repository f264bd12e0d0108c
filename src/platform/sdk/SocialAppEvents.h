#pragma once

#include <functional>

namespace bulwark {

// The social network's app-events SDK: initialised once, then told of each app activation.
// A phone build implements it over the vendor's SDK; the desktop records the reports.
class SocialAppEvents {
public:
    virtual ~SocialAppEvents() = default;
    virtual bool IsInitialized() const = 0;
    // Calls `done` once initialisation has completed.
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace bulwark
