/*
 * Reads, writes and samples JSON values for the built-in kinds of C++ field, working on untyped
 * member pointers. Scalars share one class that switches on the Scalar value; lists and records
 * reach their C++ type through the calls in their ops and pass the work on to the element's kind
 * or to the context. A mismatch goes to ReadContext::Error and the read returns normally.
 * ScalarKind returns static kinds, the Make functions hand new ones to TypeRegistry::Keep, and
 * VisitEnum builds one on the stack for a single visit.
 */
#include <cmath>
#include <limits>

#include "platform/content/FieldKind.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Template.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// The built-in field kinds: numbers, bools, strings, vectors, colours, lists, records, enums
// and references.

namespace bulwark {
namespace reflection {

namespace {

std::string Shown(const Json& v);

// Succeeds only for a list of exactly n numbers that each fit a float. When a later entry is bad
// the earlier ones are already in `out`, so callers pass a scratch array and touch the member only
// on true.
bool ReadNumbers(const Json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        double d = v[i].get<double>();
        // Tested as a double, since converting a value beyond float's range is undefined; 1e39 is
        // refused here, float's maximum being about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// The void* must point at the C++ type that s_ stands for; the casts below rely on that pairing
// and cannot check it.
class ScalarFieldKind final : public FieldKind {
public:
    explicit ScalarFieldKind(Scalar s) : s_(s) {}

    std::string Expected() const override {
        switch (s_) {
            case Scalar::Int: return "a whole number";
            case Scalar::Float: return "a number";
            case Scalar::Bool: return "true or false";
            case Scalar::String: return "a string";
            case Scalar::Vector2: return "a list of 2 numbers [x, y]";
            case Scalar::Vector3: return "a list of 3 numbers [x, y, z]";
            case Scalar::Quaternion: return "Euler angles [x, y, z] or a quaternion [x, y, z, w]";
            case Scalar::Color: return "a colour \"#RRGGBBAA\"";
        }
        return "a value";
    }

    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (!TryRead(v, m)) in.Error("expected " + Expected() + ", got " + Describe(v));
    }

    Json Write(const void* m, WriteContext&) const override {
        switch (s_) {
            case Scalar::Int: return *static_cast<const std::int32_t*>(m);
            case Scalar::Float: return *static_cast<const float*>(m);
            case Scalar::Bool: return *static_cast<const bool*>(m);
            case Scalar::String: return *static_cast<const std::string*>(m);
            case Scalar::Vector2: {
                auto& p = *static_cast<const Vector2*>(m);
                return Json::array({p.x, p.y});
            }
            case Scalar::Vector3: {
                auto& p = *static_cast<const Vector3*>(m);
                return Json::array({p.x, p.y, p.z});
            }
            case Scalar::Quaternion: {
                auto& q = *static_cast<const Quaternion*>(m);
                return Json::array({q.x, q.y, q.z, q.w});
            }
            case Scalar::Color: return "#" + static_cast<const Color*>(m)->ToHexRGBA();
        }
        return nullptr;
    }

    // Builds on the current value where it can: when Next gives 3, an Int of 2 becomes 5 and a
    // Float of 2 becomes 5.5. Vectors, quaternions and colours are made from the number alone.
    Json Sample(void* m, SampleContext& ctx) const override {
        float k = static_cast<float>(ctx.Next());
        switch (s_) {
            case Scalar::Int: return *static_cast<const std::int32_t*>(m) + static_cast<std::int32_t>(k);
            case Scalar::Float: return *static_cast<const float*>(m) + k + 0.5f;
            case Scalar::Bool: return !*static_cast<const bool*>(m);
            case Scalar::String: return *static_cast<const std::string*>(m) + "s" + std::to_string(ctx.Next());
            case Scalar::Vector2: return Json::array({k, k + 1});
            case Scalar::Vector3: return Json::array({k, k + 1, k + 2});
            case Scalar::Quaternion: {
                // Given as four numbers, the form Write uses; three Euler angles would read fine
                // but not be written back the same.
                Quaternion q = Quaternion::Euler(k * 7, k * 11, k * 13);
                return Json::array({q.x, q.y, q.z, q.w});
            }
            case Scalar::Color: {
                int n = static_cast<int>(k);
                // The remainder keeps each channel within 0 to 255 before scaling: n = 1 gives 37,
                // 59, 83 and 97, while n = 7 wraps red from 259 to 3.
                return Color(((n * 37) % 256) / 255.0f, ((n * 59) % 256) / 255.0f, ((n * 83) % 256) / 255.0f,
                             ((n * 97) % 256) / 255.0f).ToHexRGBA().insert(0, "#");
            }
        }
        return nullptr;
    }

    static std::string Describe(const Json& v) { return ShownValue(v); }

private:
    bool TryRead(const Json& v, void* m) const {
        switch (s_) {
            case Scalar::Int: {
                if (!v.is_number()) return false;
                // Going through double lets 3.0 pass as 3 while 3.5 is refused. A double holds
                // each 32-bit integer exactly, so the range test is exact at both ends.
                double d = v.get<double>();
                if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
                    d > std::numeric_limits<std::int32_t>::max())
                    return false;
                *static_cast<std::int32_t*>(m) = v.is_number_integer() ? v.get<std::int32_t>() : static_cast<std::int32_t>(d);
                return true;
            }
            case Scalar::Float: {
                float f = 0;
                // Wrapped in a list of one to reuse the finite and range tests of ReadNumbers.
                if (!v.is_number() || !ReadNumbers(Json::array({v}), &f, 1)) return false;
                *static_cast<float*>(m) = f;
                return true;
            }
            case Scalar::Bool:
                if (!v.is_boolean()) return false;
                *static_cast<bool*>(m) = v.get<bool>();
                return true;
            case Scalar::String:
                if (!v.is_string()) return false;
                *static_cast<std::string*>(m) = v.get<std::string>();
                return true;
            case Scalar::Vector2: {
                float f[2];
                if (!ReadNumbers(v, f, 2)) return false;
                *static_cast<Vector2*>(m) = {f[0], f[1]};
                return true;
            }
            case Scalar::Vector3: {
                float f[3];
                if (!ReadNumbers(v, f, 3)) return false;
                *static_cast<Vector3*>(m) = {f[0], f[1], f[2]};
                return true;
            }
            case Scalar::Quaternion: {
                float f[4];
                // The length of the list picks the form: [0, 90, 0] is read as Euler angles, four
                // numbers as a quaternion. A list of four fails this first try on its length,
                // before anything is written to f.
                if (ReadNumbers(v, f, 3)) {
                    *static_cast<Quaternion*>(m) = Quaternion::Euler(f[0], f[1], f[2]);
                    return true;
                }
                if (!ReadNumbers(v, f, 4)) return false;
                Quaternion q{f[0], f[1], f[2], f[3]};
                // The dot product is the squared length, so this refuses quaternions shorter than
                // about 1e-6, such as [0, 0, 0, 0], which give no rotation. Others are stored as
                // given, without normalising.
                if (Quaternion::Dot(q, q) < 1e-12f) return false;
                *static_cast<Quaternion*>(m) = q;
                return true;
            }
            case Scalar::Color: {
                if (!v.is_string()) return false;
                auto c = Color::FromHex(v.get<std::string>());
                if (!c) return false;
                *static_cast<Color*>(m) = *c;
                return true;
            }
        }
        return false;
    }

    Scalar s_;
};



std::string Shown(const Json& v) { return ScalarFieldKind::Describe(v); }

class ListFieldKind final : public FieldKind {
public:
    explicit ListFieldKind(const ListOps& ops) : ops_(ops) {}
    std::string Expected() const override { return "a list of " + Element().Expected(); }

    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (!v.is_array()) {
            in.Error("expected " + Expected() + ", got " + Shown(v));
            return;
        }
        // Sized first, so that at(m, i) has an element to read into; an empty JSON list empties
        // the member.
        ops_.resize(m, v.size());
        const FieldKind& element = Element();
        for (size_t i = 0; i < v.size(); ++i) {
            in.PushIndex(i);
            // Bools go in by value, since std::vector<bool> packs its bits and has no bool to
            // point at.
            if (ops_.setBool) {
                if (v[i].is_boolean())
                    ops_.setBool(m, i, v[i].get<bool>());
                else
                    in.Error("expected true or false, got " + Shown(v[i]));
            } else {
                element.Read(v[i], ops_.at(m, i), in);
            }
            // Reached after a bad element too, which keeps pushes and pops paired. In a list of
            // whole numbers, [1, "x", 3] reports the error at [1] and still reads the 3.
            in.PopPlace();
        }
    }

    Json Write(const void* m, WriteContext& out) const override {
        Json list = Json::array();
        size_t n = ops_.size(m);
        const FieldKind& element = Element();
        for (size_t i = 0; i < n; ++i) {
            if (ops_.getBool)
                list.push_back(ops_.getBool(m, i));
            else
                list.push_back(element.Write(ops_.at(const_cast<void*>(m), i), out));
        }
        return list;
    }

    Json Sample(void* m, SampleContext& ctx) const override {
        // Changes the member itself, because an element's Sample needs a live element to start
        // from. For bools the result is [true, false].
        ops_.resize(m, 2);
        Json list = Json::array();
        for (size_t i = 0; i < 2; ++i) {
            if (ops_.setBool)
                list.push_back(i == 0);
            else
                list.push_back(Element().Sample(ops_.at(m, i), ctx));
        }
        return list;
    }

private:
    const FieldKind& Element() const { return ops_.element(); }
    ListOps ops_;
};

class RecordFieldKind final : public FieldKind {
public:
    explicit RecordFieldKind(const RecordOps& ops) : ops_(ops) {}
    std::string Expected() const override { return "an object of fields"; }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (!v.is_object()) {
            in.Error("expected " + Expected() + ", got " + Shown(v));
            return;
        }
        in.ReadRecord(v, m, ops_);
    }
    Json Write(const void* m, WriteContext& out) const override { return out.WriteRecord(m, ops_); }
    Json Sample(void* m, SampleContext& ctx) const override { return ctx.SampleRecord(m, ops_); }

private:
    RecordOps ops_;
};

// Stands in for a kind found by C++ type. The lookup is repeated at each call, so a kind
// registered after this one was made is still found. With none registered, Read reports an error
// while Write and Sample give null. Only the pointer cppName is kept, so its text must outlive the
// kind.
class LateFieldKind final : public FieldKind {
public:
    LateFieldKind(std::type_index type, const char* cppName) : type_(type), cppName_(cppName) {}
    std::string Expected() const override {
        const FieldKind* k = FindFieldKind(type_);
        return k ? k->Expected() : "a value of a type with no field kind (" + std::string(cppName_) + ")";
    }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        if (const FieldKind* k = FindFieldKind(type_))
            k->Read(v, m, in);
        else
            in.Error(std::string("no field kind is registered for the C++ type ") + cppName_);
    }
    Json Write(const void* m, WriteContext& out) const override {
        const FieldKind* k = FindFieldKind(type_);
        return k ? k->Write(m, out) : Json(nullptr);
    }
    Json Sample(void* m, SampleContext& ctx) const override {
        const FieldKind* k = FindFieldKind(type_);
        return k ? k->Sample(m, ctx) : Json(nullptr);
    }

private:
    std::type_index type_;
    const char* cppName_;
};

// Lives for one Visit: the names passed to FieldSet::Enum are the caller's.
class EnumFieldKind final : public FieldKind {
public:
    EnumFieldKind(int (*get)(const void*), void (*set)(void*, int), EnumNames names)
        : get_(get), set_(set), names_(names) {}
    std::string Expected() const override {
        std::string text = "one of";
        for (size_t i = 0; i < names_.count; ++i) (text += i ? ", " : " ") += names_.names[i];
        return text;
    }
    void Read(const Json& v, void* m, ReadContext& in) const override {
        // The position in the names is the enum's value: with names Idle and Run, "Run" sets 1.
        // The match is exact, including case, and a number is refused even when it is in range.
        if (v.is_string())
            for (size_t i = 0; i < names_.count; ++i)
                if (names_.names[i] == v.get_ref<const std::string&>()) {
                    set_(m, static_cast<int>(i));
                    return;
                }
        in.Error("expected " + Expected() + ", got " + Shown(v));
    }
    Json Write(const void* m, WriteContext&) const override {
        int i = get_(m);
        // The first test keeps a negative value from turning into a huge index in the cast. A
        // value without a name is written as its number.
        if (i >= 0 && static_cast<size_t>(i) < names_.count) return std::string(names_.names[i]);
        return i;
    }
    Json Sample(void* m, SampleContext&) const override {
        if (names_.count == 0) return nullptr;
        // Takes the next name and wraps at the end: with three names, value 2 gives (2 + 1) % 3 =
        // 0. The check above avoids a remainder by zero.
        return std::string(names_.names[static_cast<size_t>(get_(m) + 1) % names_.count]);
    }

private:
    int (*get_)(const void*);
    void (*set_)(void*, int);
    EnumNames names_;
};

}  // namespace

// The Scalar value is the index into the table, so the entries must stay in the order of the
// enumerators. A new Scalar needs an entry here and a case in each switch of ScalarFieldKind.
const FieldKind& ScalarKind(Scalar s) {
    static const ScalarFieldKind kinds[] = {
        ScalarFieldKind(Scalar::Int),     ScalarFieldKind(Scalar::Float),   ScalarFieldKind(Scalar::Bool),
        ScalarFieldKind(Scalar::String),  ScalarFieldKind(Scalar::Vector2), ScalarFieldKind(Scalar::Vector3),
        ScalarFieldKind(Scalar::Quaternion), ScalarFieldKind(Scalar::Color),
    };
    return kinds[static_cast<int>(s)];
}

// Each call makes a new kind, even for equal ops, so it is meant to be called once per type and
// the reference reused.
const FieldKind& MakeListKind(const ListOps& ops) { return TypeRegistry::Keep(std::make_unique<ListFieldKind>(ops)); }
const FieldKind& MakeRecordKind(const RecordOps& ops) {
    return TypeRegistry::Keep(std::make_unique<RecordFieldKind>(ops));
}
const FieldKind& MakeLateKind(std::type_index type, const char* cppName) {
    return TypeRegistry::Keep(std::make_unique<LateFieldKind>(type, cppName));
}

// `get` and `set` turn the enum into an int and back, so one class serves enums of different
// types. The FieldSet must finish with the kind inside Visit and not keep a reference to it.
void VisitEnum(FieldSet& f, std::string_view name, void* value, int (*get)(const void*), void (*set)(void*, int),
               EnumNames names) {
    // Made per visit: enum names are given at the call, so the kind is short-lived.
    EnumFieldKind kind(get, set, names);
    f.Visit(name, value, kind);
}

}  // namespace reflection
}  // namespace bulwark
