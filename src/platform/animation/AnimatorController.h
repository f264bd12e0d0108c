#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A call placed in a clip at a normalized time (0..1 of the clip): `function` names the
// handler the animator's object receives it with.
struct AnimationEventInfo {
    float time = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

// One clip of a state; a blended state has several, each at a threshold of its parameter.
struct AnimatorMotion {
    std::string clip;
    float length = 1;  // seconds at speed 1
    float threshold = 0;
    std::vector<AnimationEventInfo> events;  // by time
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = 0;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   // normalized time of the source state
    float duration = 0.1f;  // normalized by the source state's length, or seconds when fixed
    bool fixedDuration = false;
    float offset = 0;  // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::vector<AnimatorMotion> motions;  // one clip, or a blend by thresholds (ascending)
    int blendParameter = -1;              // float parameter index for a blend
    bool loop = false;
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying the speed
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 0;  // the base layer always weighs 1
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    // State index by name hash, or -1.
    int FindState(int nameHash) const;
};

// An animator controller file (content/animators/<name>.json): ordered parameters, layers of
// states with clips, events and transitions. Immutable once read; shared by the animators
// that use it.
class AnimatorController {
public:
    struct ReadResult {
        std::shared_ptr<const AnimatorController> controller;  // null when there are errors
        std::vector<std::string> errors;  // "animators/Hero.json: layer \"Base\", state \"Run\": ..."
    };

    // `file` is how errors name the source.
    static ReadResult Parse(std::string_view json, const std::string& file);
    static ReadResult Load(const std::string& path, const std::string& file);

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }
    // Parameter index by name hash, or -1.
    int FindParameter(int nameHash) const;

    // The controller's own builders (the reader; tests that build one in code).
    std::vector<AnimatorControllerParameter>& MutableParameters() { return parameters_; }
    std::vector<AnimatorControllerLayer>& MutableLayers() { return layers_; }
    void SetName(std::string name, std::string file);

private:
    std::string name_;
    std::string file_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

// The name hash of parameters and states: CRC-32 of the UTF-8 bytes, as a signed int.
int AnimatorStringToHash(std::string_view name);

}  // namespace bulwark
