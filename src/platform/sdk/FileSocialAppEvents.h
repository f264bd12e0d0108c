#pragma once

#include <filesystem>
#include <string_view>

#include "platform/sdk/SocialAppEvents.h"

namespace bulwark {

inline constexpr std::string_view APP_EVENTS_FILE_NAME = "app_events.jsonl";

// The desktop stand-in: initialises at once and appends one line per report to a file,
// {"event":"init"} or {"event":"activate_app"}. A failed write is logged with the path.
class FileSocialAppEvents : public SocialAppEvents {
public:
    explicit FileSocialAppEvents(std::filesystem::path file) : file_(std::move(file)) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;

    int Activations() const { return activations_; }

private:
    void Append(std::string_view event);

    std::filesystem::path file_;
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace bulwark
