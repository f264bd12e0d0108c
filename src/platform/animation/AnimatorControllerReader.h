#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"

namespace bulwark {

// Reads an animator controller from JSON, checking everything a running animator relies on:
// parameter types, state names that transitions and speed or blend parameters refer to,
// event handler names. Each error names the file, the layer and the state.
class AnimatorControllerReader {
public:
    using Json = nlohmann::json;

    AnimatorControllerReader(AnimatorController& out, std::string file) : out_(out), file_(std::move(file)) {}

    void Read(const Json& root);
    std::vector<std::string>& Errors() { return errors_; }

private:
    void ReadParameters(const Json& list);
    void ReadParameter(const Json& p, size_t index);
    void ReadLayer(const Json& l, size_t index);
    void ReadState(const Json& s, AnimatorState& state);
    void ReadClip(const Json& s, AnimatorMotion& motion, bool blended);
    void ReadEvents(const Json& list, std::vector<AnimationEventInfo>& events);
    void ReadBlend(const Json& b, AnimatorState& state);
    void ReadTransitions(const Json& list, const AnimatorControllerLayer& layer,
                         std::vector<AnimatorStateTransition>& out, bool anyState);
    void ReadTransition(const Json& t, const AnimatorControllerLayer& layer, AnimatorStateTransition& out,
                        bool anyState);
    void ReadCondition(const Json& c, AnimatorCondition& out);
    int FloatParameter(const Json& name, const char* what);

    // Errors and places.
    void Error(const std::string& message);
    void CheckKeys(const Json& obj, std::initializer_list<const char*> known);
    bool Number(const Json& obj, const char* key, float& out, float min, float max);
    bool Bool(const Json& obj, const char* key, bool& out);
    bool String(const Json& obj, const char* key, std::string& out, bool required);

    AnimatorController& out_;
    std::string file_;
    std::string layer_;
    std::string state_;
    std::string item_;  // "transition 2 to \"Run\"", "event 1", ...
    std::vector<std::string> errors_;
};

}  // namespace bulwark
