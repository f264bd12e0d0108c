// Field kinds for the tween library's types: easings by name, curves as lists of keys.

#include <cmath>
#include <limits>

#include "platform/content/FieldKind.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace bulwark {

namespace {

// Stores an easing as its name. A failed read leaves the member as it was, since the result is
// assigned only once the name has been found.
class EaseKind final : public FieldKind {
public:
    std::string Expected() const override { return "an easing name (Linear, OutQuad, InOutBack, ...)"; }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        Ease ease{};
        if (v.is_string() && EaseFromName(v.get_ref<const std::string&>(), ease))
            *static_cast<Ease*>(m) = ease;
        else
            in.Error("expected " + Expected() + ", got " + ShownValue(v));
    }
    Json Write(const void* m, WriteContext&) const override {
        return std::string(EaseName(*static_cast<const Ease*>(m)));
    }
    // Names the easing after the member's present one, so that the sample differs from it. The
    // remainder wraps the last one round: EaseCount - 1 plus 1 gives 0.
    Json Sample(void* m, SampleContext&) const override {
        return std::string(EaseName(static_cast<Ease>((static_cast<int>(*static_cast<const Ease*>(m)) + 1) % EaseCount)));
    }
};

// A key is [time, value] or [time, value, inTangent, outTangent]; a step tangent is "inf".
class CurveKind final : public FieldKind {
public:
    std::string Expected() const override {
        return "a list of keys [time, value] or [time, value, inTangent, outTangent]";
    }

    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (!v.is_array()) {
            in.Error("expected " + Expected() + ", got " + ShownValue(v));
            return;
        }
        // Keys gather in a local list and reach the curve only when all have been read, so one bad
        // key leaves the old curve whole.
        std::vector<Keyframe> keys;
        for (size_t i = 0; i < v.size(); ++i) {
            Keyframe key;
            if (!ReadKey(v[i], key)) {
                // The index makes the error point at the key, and it is popped again before
                // returning so that later errors are not placed under it.
                in.PushIndex(i);
                in.Error("expected a key [time, value] or [time, value, inTangent, outTangent], got " + ShownValue(v[i]));
                in.PopPlace();
                return;
            }
            keys.push_back(key);
        }
        static_cast<AnimationCurve*>(m)->SetKeys(std::move(keys));
    }

    Json Write(const void* m, WriteContext&) const override {
        Json list = Json::array();
        // Each key is written with four elements, so one that was read in the short form comes
        // back in the long one.
        for (const Keyframe& k : static_cast<const AnimationCurve*>(m)->Keys())
            list.push_back(Json::array({k.time, k.value, Tangent(k.inTangent), Tangent(k.outTangent)}));
        return list;
    }

    Json Sample(void*, SampleContext& ctx) const override {
        // If Next() gives 3, the keys are [0, 3, 0, 1.5] and [1, 4, 0.25, "inf"], which covers
        // both number and text tangents.
        float k = static_cast<float>(ctx.Next());
        return Json::array({Json::array({0.0f, k, 0.0f, 1.5f}), Json::array({1.0f, k + 1, 0.25f, "inf"})});
    }

private:
    // JSON has no number for infinity, so an infinite tangent becomes text that Number reads back.
    static Json Tangent(float t) {
        if (std::isinf(t)) return t > 0 ? "inf" : "-inf";
        return t;
    }
    // Text is accepted for tangents only; a time or value given as "inf" is refused.
    static bool Number(const Json& v, float& out, bool tangent) {
        if (tangent && v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s != "inf" && s != "-inf") return false;
            out = s == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
            return true;
        }
        if (!v.is_number()) return false;
        double d = v.get<double>();
        // The range is checked on the double, before the narrowing: 1e38 fits a float, while 1e39
        // is refused.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    // With two elements the tangents keep the defaults of Keyframe. On false the key may be half
    // filled, and Read drops it.
    static bool ReadKey(const Json& v, Keyframe& key) {
        if (!v.is_array() || (v.size() != 2 && v.size() != 4)) return false;
        if (!Number(v[0], key.time, false) || !Number(v[1], key.value, false)) return false;
        if (v.size() == 4 && (!Number(v[2], key.inTangent, true) || !Number(v[3], key.outTangent, true))) return false;
        return true;
    }
};

// The flags exist so that their initialisers run the registrations at static initialisation.
[[maybe_unused]] const bool g_easeKind = RegisterFieldKind(typeid(Ease), std::make_unique<EaseKind>());
[[maybe_unused]] const bool g_curveKind = RegisterFieldKind(typeid(AnimationCurve), std::make_unique<CurveKind>());

}  // namespace

}  // namespace bulwark
