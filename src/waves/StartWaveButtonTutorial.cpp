/*
 * Keeps the pressed state as text in PlayerPrefs and hides its own object once that state is true.
 * OnEnable checks the store at each activation, while OnClicked writes it and hides the object at
 * once.
 */
#include "waves/StartWaveButtonTutorial.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

namespace {

// Reads a boolean text as the stored "True"/"False" is written; anything else is not true.
bool ParsesAsTrue(std::string text) {
    // The parameter is unsigned because isspace and tolower are undefined for the negative values
    // a plain char can hold.
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
    // base() gives the position just past the last non-space character, so " True " is cut to
    // "True" and then lowered to "true".
    text.erase(std::find_if_not(text.rbegin(), text.rend(), space).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

}  // namespace

bool StartWaveButtonTutorial::IsClicked() {
    if (!PlayerPrefs::HasKey(CLICKED_STATE_KEY)) return false;
    return ParsesAsTrue(PlayerPrefs::GetString(CLICKED_STATE_KEY));
}

void StartWaveButtonTutorial::SetIsClicked(bool value) { PlayerPrefs::SetString(CLICKED_STATE_KEY, value ? "True" : "False"); }

void StartWaveButtonTutorial::OnEnable() {
    if (IsClicked()) GetGameObject().SetActive(false);
}

void StartWaveButtonTutorial::OnClicked() {
    SetIsClicked(true);
    GetGameObject().SetActive(false);
}

BULWARK_COMPONENT(StartWaveButtonTutorial)
BULWARK_OPERATIONS(StartWaveButtonTutorial, ops.Add("OnClicked", &StartWaveButtonTutorial::OnClicked);)

}  // namespace bulwark
