/*
 * Turns the JSON of an animator controller into parameters, layers, states and transitions, and
 * collects messages for what does not fit instead of stopping at the first one. Parameters are
 * read before layers, because states and conditions look them up by name hash and keep only their
 * index. The position strings layer_, state_ and item_ are set on the way down and Error puts them
 * into its message, so a method that changes them has to clear or restore them. After a bad
 * reference a fallback is stored and reading goes on, so a filled controller alone does not mean
 * that the input was valid.
 */
#include "platform/animation/AnimatorControllerReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/FieldKind.h"

namespace bulwark {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;
// Stands for "no limit" in range checks. Number prints it as "any" when it is the upper bound.
constexpr float kBig = std::numeric_limits<float>::max();

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The words are case-sensitive: "Float" is refused. On failure `out` is left alone, so the
// caller's parameter keeps the type it started with.
bool ParseType(const std::string& s, Type& out) {
    if (s == "float") out = Type::Float;
    else if (s == "int") out = Type::Int;
    else if (s == "bool") out = Type::Bool;
    else if (s == "trigger") out = Type::Trigger;
    else return false;
    return true;
}

bool ParseMode(const std::string& s, Mode& out) {
    static const std::pair<const char*, Mode> kModes[] = {{"if", Mode::If},           {"ifNot", Mode::IfNot},
                                                          {"greater", Mode::Greater}, {"less", Mode::Less},
                                                          {"equals", Mode::Equals},   {"notEqual", Mode::NotEqual}};
    for (const auto& [name, mode] : kModes)
        if (s == name) {
            out = mode;
            return true;
        }
    return false;
}

// Keeps each mode to the value field that AnimatorLayerPlayer::ConditionsMet reads for it. Equals
// and NotEqual compare the int field there, so a float parameter may only use Greater and Less.
bool ModeFits(Mode mode, Type type) {
    switch (type) {
    case Type::Trigger: return mode == Mode::If;
    case Type::Bool: return mode == Mode::If || mode == Mode::IfNot;
    case Type::Float: return mode == Mode::Greater || mode == Mode::Less;
    // Written as an exclusion: a mode added to the enum would be accepted for ints until it is
    // ruled out here.
    case Type::Int: return mode != Mode::If && mode != Mode::IfNot;
    }
    return false;
}

}  // namespace

// Builds the place from whichever position strings are set, for example: Player.json: layer
// "Base", state "Run", transition 2 to "Idle": missing value. With no layer set, as while reading
// parameters, the item follows the file name directly.
void AnimatorControllerReader::Error(const std::string& message) {
    std::string place = file_;
    if (!layer_.empty()) place += ": layer " + Quoted(layer_);
    if (!state_.empty()) place += ", state " + Quoted(state_);
    if (!item_.empty()) place += (layer_.empty() ? ": " : ", ") + item_;
    errors_.push_back(place + ": " + message);
}

// Reports misspelt fields that would otherwise be skipped silently. It only adds errors; the
// caller goes on to read the fields it knows.
void AnimatorControllerReader::CheckKeys(const Json& obj, std::initializer_list<const char*> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        bool ok = std::any_of(known.begin(), known.end(), [&key](const char* k) { return key == k; });
        if (!ok) Error("unknown field " + Quoted(key));
    }
}

namespace {
// A whole number within int32, from any JSON number that holds one.
bool WholeNumber(const Json& v, int& out) {
    if (!v.is_number()) return false;
    // Going through double lets 3 and 3.0 both pass while 3.5 fails. A double holds each int32
    // value exactly, so nothing is rounded.
    const double d = v.get<double>();
    // The range has to be checked before the cast, since converting an out-of-range double to int
    // is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return false;
    out = static_cast<int>(d);
    return true;
}
}  // namespace

// Returns false both when the field is absent and when it is refused, and then leaves `out` at the
// caller's default. Only a refused value adds an error, so callers with a mandatory field use
// contains() to tell the two apart. Both bounds are inclusive.
bool AnimatorControllerReader::Number(const Json& obj, const char* key, float& out, float min, float max) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    // Compared as double, before narrowing: 1e39 is a finite double but too large for a float, and
    // the test against `max` catches it here.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < min || it->get<double>() > max) {
        Error(std::string(key) + ": expected a number from " + std::to_string(min) + " to " +
              (max == kBig ? std::string("any") : std::to_string(max)) + ", got " + ShownValue(*it));
        return false;
    }
    out = it->get<float>();
    return true;
}

// An absent field keeps the default in `out`. Numbers are not converted, so 0 or 1 is an error.
bool AnimatorControllerReader::Bool(const Json& obj, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    if (!it->is_boolean()) {
        Error(std::string(key) + ": expected true or false, got " + ShownValue(*it));
        return false;
    }
    out = it->get<bool>();
    return true;
}

// An empty string counts as absent: an error if the field is required, otherwise `out` silently
// keeps its value. A value of another type is an error even for an optional field.
bool AnimatorControllerReader::String(const Json& obj, const char* key, std::string& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end() || (it->is_string() && it->get_ref<const std::string&>().empty())) {
        if (required) Error(std::string("missing ") + key);
        return false;
    }
    if (!it->is_string()) {
        Error(std::string(key) + ": expected a string, got " + ShownValue(*it));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

void AnimatorControllerReader::Read(const Json& root) {
    if (!root.is_object()) {
        Error("expected an object with \"parameters\" and \"layers\"");
        return;
    }
    CheckKeys(root, {"parameters", "layers"});
    // Must come before the layers: FloatParameter and ReadCondition search the parameters already
    // stored in out_. The contains() test is needed because operator[] on a const object requires
    // the key to exist.
    if (root.contains("parameters")) ReadParameters(root["parameters"]);
    auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        Error("expected \"layers\": a list of at least one layer");
        return;
    }
    for (size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], i);
}

void AnimatorControllerReader::ReadParameters(const Json& list) {
    if (!list.is_array()) {
        Error("parameters: expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        item_ = "parameter " + std::to_string(i);
        ReadParameter(list[i], i);
    }
    // Without this, the error about a missing "layers" list would name the last parameter as its
    // place.
    item_.clear();
}

// A parameter with a bad type or default is still stored, so that conditions naming it do not add
// errors about a missing parameter. Only an element that is not an object is dropped.
void AnimatorControllerReader::ReadParameter(const Json& p, size_t index) {
    if (!p.is_object()) {
        Error("expected {\"name\": ..., \"type\": ...}");
        return;
    }
    AnimatorControllerParameter param;
    if (String(p, "name", param.name, true)) item_ = "parameter " + std::to_string(index) + " " + Quoted(param.name);
    CheckKeys(p, {"name", "type", "default"});
    std::string type;
    if (String(p, "type", type, true) && !ParseType(type, param.type))
        Error("unknown parameter type " + Quoted(type) + " (expected float, int, bool or trigger)");
    param.nameHash = AnimatorStringToHash(param.name);
    // Looked up before the new parameter is pushed, so it cannot find itself. Names are compared
    // by hash.
    if (out_.FindParameter(param.nameHash) >= 0) Error("a second parameter with this name");
    if (auto d = p.find("default"); d != p.end()) {
        // Triggers share the bool field with bools, so their default has to be true or false as
        // well.
        bool isBool = param.type == Type::Bool || param.type == Type::Trigger;
        if (isBool ? !d->is_boolean() : !d->is_number()) Error("default: expected a " + type + " value, got " + ShownValue(*d));
        else if (isBool) param.defaultBool = d->get<bool>();
        else if (param.type == Type::Int) {
            if (!WholeNumber(*d, param.defaultInt)) Error("default: expected a whole number, got " + ShownValue(*d));
        } else if (!std::isfinite(d->get<double>()) || std::fabs(d->get<double>()) > kBig) {
            Error("default: expected a number, got " + ShownValue(*d));
        } else {
            param.defaultFloat = d->get<float>();
        }
    }
    out_.MutableParameters().push_back(std::move(param));
}

void AnimatorControllerReader::ReadLayer(const Json& l, size_t index) {
    item_.clear();
    state_.clear();
    // The position in the list stands in until a name is read, so even a layer without a name can
    // be found from its errors.
    layer_ = "#" + std::to_string(index);
    AnimatorControllerLayer layer;
    if (!l.is_object()) {
        Error("expected a layer object");
        return;
    }
    if (String(l, "name", layer.name, true)) layer_ = layer.name;
    CheckKeys(l, {"name", "weight", "defaultState", "states", "anyState"});
    // Without a "weight" field the first layer counts fully and later ones start at 0, having no
    // influence until their weight is raised.
    layer.defaultWeight = index == 0 ? 1.0f : 0.0f;
    Number(l, "weight", layer.defaultWeight, 0, 1);
    auto states = l.find("states");
    if (states == l.end() || !states->is_array() || states->empty()) {
        Error("expected \"states\": a list of at least one state");
        // The layer is kept without states; AnimatorLayerPlayer::Reset then selects state -1 and
        // Advance does nothing.
        out_.MutableLayers().push_back(std::move(layer));
        return;
    }
    // Names first, so transitions can point forwards.
    for (size_t i = 0; i < states->size(); ++i) {
        AnimatorState st;
        const Json& s = (*states)[i];
        state_ = "#" + std::to_string(i);
        if (!s.is_object()) Error("expected a state object");
        else String(s, "name", st.name, true);
        st.nameHash = AnimatorStringToHash(st.name);
        // Nameless states skip this check. They share one hash, so a second one would also be
        // reported as a duplicate.
        if (!st.name.empty() && layer.FindState(st.nameHash) >= 0) {
            state_ = st.name;
            Error("a second state with this name");
        }
        // Even a broken element gets a slot, so that layer.states[i] matches element i of the JSON
        // in the second pass.
        layer.states.push_back(std::move(st));
    }
    // The second pass adds no states, so the references into layer.states that are handed to
    // ReadState and ReadTransitions stay valid.
    for (size_t i = 0; i < states->size(); ++i) {
        if (!(*states)[i].is_object()) continue;
        state_ = layer.states[i].name;
        ReadState((*states)[i], layer.states[i]);
        if (auto t = (*states)[i].find("transitions"); t != (*states)[i].end())
            ReadTransitions(*t, layer, layer.states[i].transitions, false);
    }
    state_.clear();
    std::string def;
    if (String(l, "defaultState", def, false)) {
        layer.defaultState = layer.FindState(AnimatorStringToHash(def));
        if (layer.defaultState < 0) Error("defaultState: no state named " + Quoted(def));
        // After an unknown name the index falls back to 0, the first state, which exists because
        // an empty list was refused above.
        layer.defaultState = std::max(0, layer.defaultState);
    }
    if (auto any = l.find("anyState"); any != l.end()) {
        // Only a label for error messages; no state of this name is created.
        state_ = "Any State";
        ReadTransitions(*any, layer, layer.anyStateTransitions, true);
        state_.clear();
    }
    out_.MutableLayers().push_back(std::move(layer));
}

void AnimatorControllerReader::ReadState(const Json& s, AnimatorState& state) {
    CheckKeys(s, {"name", "clip", "length", "loop", "speed", "speedParameter", "events", "blend", "transitions"});
    Bool(s, "loop", state.loop);
    Number(s, "speed", state.speed, -kBig, kBig);
    if (s.contains("speedParameter")) state.speedParameter = FloatParameter(s["speedParameter"], "speedParameter");
    if (s.contains("blend")) {
        // These fields are reported but not read for a blended state, because the method returns
        // after ReadBlend.
        if (s.contains("clip") || s.contains("length") || s.contains("events"))
            Error("a blended state takes clips, lengths and events in its blend motions");
        ReadBlend(s["blend"], state);
        return;
    }
    // A plain state is stored as a single motion, so the player handles it like a blend;
    // BlendWeight gives a lone motion weight 1.
    state.motions.emplace_back();
    ReadClip(s, state.motions.back(), false);
}

// `s` is either the state object itself or one motion of a blend. Keys are checked here only for a
// motion, since ReadState has already checked those of the state, which has more of them.
void AnimatorControllerReader::ReadClip(const Json& s, AnimatorMotion& motion, bool blended) {
    if (blended) CheckKeys(s, {"clip", "length", "threshold", "events"});
    String(s, "clip", motion.clip, false);
    if (!s.contains("length")) Error("missing length (seconds of the clip)");
    else Number(s, "length", motion.length, 1e-4f, kBig);
    if (blended && !Number(s, "threshold", motion.threshold, -kBig, kBig)) Error("missing threshold");
    if (s.contains("events")) ReadEvents(s["events"], motion.events);
}

void AnimatorControllerReader::ReadEvents(const Json& list, std::vector<AnimationEventInfo>& events) {
    if (!list.is_array()) {
        Error("events: expected a list");
        return;
    }
    // Inside a blend item_ already holds the motion, so the place reads "motion 1, event 0". The
    // saved text is put back after the loop for the errors that follow.
    std::string saved = item_;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        item_ = saved.empty() ? "event " + std::to_string(i) : saved + ", event " + std::to_string(i);
        if (!e.is_object()) {
            Error("expected {\"time\": ..., \"function\": ...}");
            continue;
        }
        CheckKeys(e, {"time", "function", "int", "float", "string"});
        AnimationEventInfo info;
        // The contains() test keeps a time that is present but out of range, such as 1.5, from
        // also being reported as missing.
        if (!Number(e, "time", info.time, 0, 1) && !e.contains("time")) Error("missing time (0 to 1 of the clip)");
        if (!String(e, "function", info.function, false)) Error("event with no handler name (\"function\")");
        if (auto v = e.find("int"); v != e.end()) {
            if (!WholeNumber(*v, info.intParameter)) Error("int: expected a whole number, got " + ShownValue(*v));
        }
        Number(e, "float", info.floatParameter, -kBig, kBig);
        String(e, "string", info.stringParameter, false);
        events.push_back(std::move(info));
    }
    item_ = saved;
    // FireCrossed walks the list in order, so sorting makes the events of a motion fire by time
    // within a loop. The stable sort keeps file order for equal times.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEventInfo& a, const AnimationEventInfo& b) { return a.time < b.time; });
}

void AnimatorControllerReader::ReadBlend(const Json& b, AnimatorState& state) {
    if (!b.is_object()) {
        Error("blend: expected {\"parameter\": ..., \"motions\": [...]}");
        return;
    }
    CheckKeys(b, {"parameter", "motions"});
    if (!b.contains("parameter")) Error("blend: missing parameter");
    else state.blendParameter = FloatParameter(b["parameter"], "blend parameter");
    auto motions = b.find("motions");
    if (motions == b.end() || !motions->is_array() || motions->empty()) {
        Error("blend: expected \"motions\": a list of at least one clip");
        return;
    }
    for (size_t i = 0; i < motions->size(); ++i) {
        item_ = "motion " + std::to_string(i);
        state.motions.emplace_back();
        if ((*motions)[i].is_object()) ReadClip((*motions)[i], state.motions.back(), true);
        else Error("expected a motion object");
        // BlendWeight looks for the neighbouring pair around the parameter and relies on rising
        // thresholds. Equal ones pass: 0, 2, 2 is accepted, 0, 3, 2 is not.
        if (i > 0 && state.motions[i].threshold < state.motions[i - 1].threshold)
            Error("thresholds must not decrease");
    }
    item_.clear();
}

// Returns the index of a float parameter, or -1 after reporting an error. The player takes -1 as
// "no parameter": speed is then not scaled and a blend plays its first motion.
int AnimatorControllerReader::FloatParameter(const Json& name, const char* what) {
    if (!name.is_string()) {
        Error(std::string(what) + ": expected a parameter name, got " + ShownValue(name));
        return -1;
    }
    const std::string& n = name.get_ref<const std::string&>();
    int index = out_.FindParameter(AnimatorStringToHash(n));
    if (index < 0) Error(std::string(what) + ": no parameter named " + Quoted(n));
    else if (out_.Parameters()[static_cast<size_t>(index)].type != Type::Float)
        Error(std::string(what) + ": parameter " + Quoted(n) + " is not a float");
    return index < 0 || out_.Parameters()[static_cast<size_t>(index)].type != Type::Float ? -1 : index;
}

// `layer` serves only to look up destinations, so the names of its states must be complete before
// this is called.
void AnimatorControllerReader::ReadTransitions(const Json& list, const AnimatorControllerLayer& layer,
                                               std::vector<AnimatorStateTransition>& out, bool anyState) {
    if (!list.is_array()) {
        Error("transitions: expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        item_ = "transition " + std::to_string(i);
        AnimatorStateTransition t;
        if (list[i].is_object()) ReadTransition(list[i], layer, t, anyState);
        else Error("expected a transition object");
        out.push_back(std::move(t));
    }
    item_.clear();
}

void AnimatorControllerReader::ReadTransition(const Json& t, const AnimatorControllerLayer& layer,
                                              AnimatorStateTransition& out, bool anyState) {
    // "exitTime" is refused here because TryTransitions does not look at exit times in the Any
    // State list. The self-transition flag, in turn, is consulted only for that list.
    if (anyState) CheckKeys(t, {"to", "conditions", "duration", "fixedDuration", "offset", "canTransitionToSelf"});
    else CheckKeys(t, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset"});
    std::string to;
    if (String(t, "to", to, true)) {
        item_ += " to " + Quoted(to);
        out.destination = layer.FindState(AnimatorStringToHash(to));
        if (out.destination < 0) Error("transition to a missing state " + Quoted(to));
        // An unknown destination becomes state 0, so the stored index is not negative; the error
        // above still marks the input as bad.
        out.destination = std::max(0, out.destination);
    }
    // The presence of a valid field is what switches the exit time on, so 0 is a real exit time
    // and not "none".
    out.hasExitTime = Number(t, "exitTime", out.exitTime, 0, kBig);
    Number(t, "duration", out.duration, 0, kBig);
    Bool(t, "fixedDuration", out.fixedDuration);
    Number(t, "offset", out.offset, 0, 1);
    Bool(t, "canTransitionToSelf", out.canTransitionToSelf);
    if (auto c = t.find("conditions"); c != t.end()) {
        if (!c->is_array()) Error("conditions: expected a list");
        else
            for (const Json& cond : *c) {
                out.conditions.emplace_back();
                ReadCondition(cond, out.conditions.back());
            }
    }
    // ConditionsMet is true for an empty list, so without an exit time such a transition would be
    // taken as soon as it was looked at.
    if (!out.hasExitTime && out.conditions.empty()) Error("a transition needs conditions or an exit time");
}

void AnimatorControllerReader::ReadCondition(const Json& c, AnimatorCondition& out) {
    if (!c.is_object()) {
        Error("condition: expected {\"parameter\": ..., \"mode\": ...}");
        return;
    }
    CheckKeys(c, {"parameter", "mode", "value"});
    // The default mode lets a condition on a bool or trigger name only its parameter. An empty
    // "mode" also leaves it in place, as String treats it as absent.
    std::string name, mode = "if";
    if (!String(c, "parameter", name, true)) return;
    out.parameter = out_.FindParameter(AnimatorStringToHash(name));
    if (out.parameter < 0) {
        Error("condition on a missing parameter " + Quoted(name));
        // Replaces the negative index of the failed lookup, while the error stays recorded.
        out.parameter = 0;
        return;
    }
    String(c, "mode", mode, false);
    Type type = out_.Parameters()[static_cast<size_t>(out.parameter)].type;
    if (!ParseMode(mode, out.mode)) Error("condition on " + Quoted(name) + ": unknown mode " + Quoted(mode));
    else if (!ModeFits(out.mode, type)) Error("condition on " + Quoted(name) + ": mode " + Quoted(mode) + " does not fit its type");
    // "if" and "ifNot" test a bool, so a "value" given with them is accepted as a known field but
    // not read.
    bool needsValue = out.mode != Mode::If && out.mode != Mode::IfNot;
    if (needsValue && !Number(c, "value", out.threshold, -kBig, kBig) && !c.contains("value"))
        Error("condition on " + Quoted(name) + ": missing value");
}

}  // namespace bulwark
