/*
 * Fills each concrete reflected type with sample values, sends the resulting JSON through the real
 * loader and compares it with what the writer gives back. Sampler walks a type's reflect function
 * to make that JSON; one test then builds it into a scene with ContentBuilder, the other saves it
 * as an asset file and loads it through the library. Sampled references need real targets, so the
 * fixture writes sample assets and an empty template beforehand, and the component test adds a
 * "Targets" object to its scene. The last test checks lookups in the registry itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ContentTestSupport.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/TypeRegistry.h"

// Every registered component and data asset, loaded from JSON whose every field differs from
// the defaults, must write back the same JSON: a field listed under the wrong member, a
// member listed twice or a kind that reads what it does not write shows up here.

namespace bulwark {
namespace {

// A type with neither factory is left out, since the tests could not make an instance of it. The
// result keeps the order of TypeRegistry::All(), and that order decides which target Sampler picks
// first.
std::vector<const ReflectedType*> Concrete(ReflectedCategory category) {
    std::vector<const ReflectedType*> out;
    for (const ReflectedType* t : TypeRegistry::All())
        if (t->category == category && (t->createComponent || t->createAsset)) out.push_back(t);
    return out;
}

// Sample values, with targets in a "Targets" object holding one component of each class and in
// sample assets of each class.
class Sampler final : public SceneWriteContext, public SampleContext {
public:
    explicit Sampler(bool inScene) : inScene_(inScene) {}

    // Counts 1, 2, 3 and so on, so two fields sampled by one Sampler draw different numbers and
    // none draws 0. That difference is what exposes a field bound to the wrong member.
    int Next() override { return ++counter_; }
    Json SampleRecord(void* record, const reflection::RecordOps& ops) override { return Sample(record, ops.reflect); }
    // Outside a scene there is no "Targets" object to point at, so the reference is sampled as
    // null.
    Json ObjectTarget() override { return inScene_ ? Json("@Targets") : Json(nullptr); }
    Json ComponentTarget(const reflection::PointerOps& ops) override {
        if (!inScene_) return nullptr;
        // Tries a fresh instance of each class until the pointer kind accepts one; the first match
        // wins. A field that takes a LifeProbe can get "@Targets/LifeProbe:LifeProbe": the child's
        // path, then the component type. The names must match the objects that the component test
        // puts under "Targets".
        for (const ReflectedType* t : Concrete(ReflectedCategory::Component)) {
            std::unique_ptr<Component> c = t->createComponent();
            if (ops.accepts(static_cast<const void*>(c.get()))) return "@Targets/" + t->name + ":" + t->name;
        }
        return nullptr;
    }
    Json AssetTarget(const reflection::PointerOps& ops) override {
        // The same search over data assets. The fixture has written assets/sample/<name>.json for
        // each of these classes, so the name returned here can be loaded.
        for (const ReflectedType* t : Concrete(ReflectedCategory::DataAsset)) {
            std::unique_ptr<DataAsset> a = t->createAsset();
            if (ops.accepts(static_cast<const void*>(a.get()))) return "asset:sample/" + t->name;
        }
        return nullptr;
    }
    Json TemplateTarget() override { return "template:sample/Empty"; }

    // WriteContext, for kinds that sample by writing.
    Json WriteRecord(const void* r, const reflection::RecordOps& ops) override { return SceneWriteContext::WriteRecord(r, ops); }
    std::string ObjectReference(const GameObject& o) override { return SceneWriteContext::ObjectReference(o); }
    std::string ComponentReference(const Component& c) override { return SceneWriteContext::ComponentReference(c); }
    std::string AssetName(const DataAsset& a) override { return SceneWriteContext::AssetName(a); }
    std::string TemplateName(const Template& t) override { return SceneWriteContext::TemplateName(t); }

    // Runs reflect over the object and stores each field's sample under the field's name. Nested
    // records come back here through SampleRecord and go on drawing from the same counter. The
    // pointer must be the one reflect expects, which is why callers pass it through castComponent
    // or castAsset.
    Json Sample(void* object, void (*reflect)(void*, FieldSet&)) {
        struct Visitor final : FieldSet {
            Sampler* sampler;
            Json out = Json::object();
            void Visit(std::string_view name, void* member, const FieldKind& kind) override {
                out[std::string(name)] = kind.Sample(member, *sampler);
            }
            // A ranged field's sample is kept inside its range (its whole numbers stay whole).
            void VisitRanged(std::string_view name, void* member, const FieldKind& kind,
                             const reflection::RangedValues&, const FieldRange& range) override {
                Json sample = kind.Sample(member, *sampler);
                auto inside = [&range](Json& v) {
                    if (!v.is_number() || range.Contains(v.get<double>())) return;
                    // A number outside the range moves to its lower limit, or to the upper one if
                    // there is no finite lower limit. Where the minimum itself is excluded, it
                    // moves just above: with a range over 0 and up to 1, a whole 7 becomes 1 and
                    // 7.5 becomes 0.25. A whole number is rounded up, so a minimum of 0.5 gives 1.
                    double low = std::isfinite(range.min) ? range.min : range.max;
                    if (range.aboveMin) low = v.is_number_integer() ? range.min + 1 : range.min + 0.25;
                    if (v.is_number_integer()) v = static_cast<std::int64_t>(std::ceil(low));
                    else v = low;
                };
                // For an array field the range applies to each element, not to the array.
                if (sample.is_array())
                    for (Json& v : sample) inside(v);
                else
                    inside(sample);
                out[std::string(name)] = sample;
            }
        } visitor;
        // The visitor is a local struct with no access to this Sampler, so the pointer has to be
        // set before reflect starts calling it.
        visitor.sampler = this;
        reflect(object, visitor);
        return visitor.out;
    }

private:
    bool inScene_;
    int counter_ = 0;
};

class RegistryRoundTripTest : public ContentTest {
protected:
    RegistryRoundTripTest() {
        // Sample values need not make sense together (a table as long as its level count).
        Library().SetFieldChecks(false);
        // An asset file that names just its type is enough to be the target of a reference.
        Write("templates/sample/Empty.json", R"({"name": "Empty"})");
        for (const ReflectedType* t : Concrete(ReflectedCategory::DataAsset))
            Write("assets/sample/" + t->name + ".json", "{\"type\": \"" + t->name + "\"}");
    }
};

TEST_F(RegistryRoundTripTest, EveryComponentTypeWritesBackWhatItRead) {
    // One child per component class, named after the class and holding one component of it.
    Json targets = Json::array();
    for (const ReflectedType* t : Concrete(ReflectedCategory::Component))
        targets.push_back({{"name", t->name}, {"components", Json::array({{{"type", t->name}}})}});
    // With an empty registry the loop below would pass without testing anything.
    ASSERT_FALSE(targets.empty());
    for (const ReflectedType* t : Concrete(ReflectedCategory::Component)) {
        // This instance only offers its fields for sampling; the component compared later is
        // another one, built by the loader.
        std::unique_ptr<Component> scratch = t->createComponent();
        Sampler sampler(true);
        Json sample = sampler.Sample(t->castComponent(scratch.get()), t->reflect);
        sample["type"] = t->name;
        Json doc = {{"objects", Json::array({{{"name", "Subject"}, {"components", Json::array({sample})}},
                                            {{"name", "Targets"}, {"children", targets}}})}};
        LoadErrors errors;
        Scene aside(engine, "RoundTrip");
        aside.BeginBuild();
        ContentBuilder builder(Library(), aside, errors);
        builder.BuildScene(doc, "scenes/RoundTrip.json");
        // Subject stands before Targets in the document, so its "@Targets/..." references can be
        // resolved only once the whole scene has been built.
        builder.ResolveReferences();
        // Has to stop here on errors, because the result of Find("Subject") is used below without
        // a null check.
        ASSERT_TRUE(errors.empty()) << t->name << "\n" << FormatErrors(errors);
        SceneWriteContext out;
        Json written = WriteComponent(aside.Find("Subject")->ComponentAt(0), out);
        EXPECT_EQ(written, sample) << t->name << "\nwrote " << written.dump() << "\nread  " << sample.dump();
    }
}

TEST_F(RegistryRoundTripTest, EveryDataAssetTypeWritesBackWhatItRead) {
    for (const ReflectedType* t : Concrete(ReflectedCategory::DataAsset)) {
        std::unique_ptr<DataAsset> scratch = t->createAsset();
        // False makes object and component references null, as an asset has no scene to point
        // into.
        Sampler sampler(false);
        Json sample = sampler.Sample(t->castAsset(scratch.get()), t->reflect);
        sample["type"] = t->name;
        // Saved under subject/ rather than sample/, so that the file does not replace the sample
        // asset that its own references may name.
        Write("assets/subject/" + t->name + ".json", sample.dump());
        LoadErrors errors;
        DataAsset* loaded = Library().Assets().Load("subject/" + t->name, errors);
        ASSERT_NE(loaded, nullptr) << t->name << "\n" << FormatErrors(errors);
        SceneWriteContext out;
        Json written = WriteAsset(*loaded, out);
        EXPECT_EQ(written, sample) << t->name << "\nwrote " << written.dump() << "\nread  " << sample.dump();
    }
}

// Looking a type up by name and by typeid must lead to the same entry, and an unknown name must
// give null rather than a failure.
TEST(TypeRegistry, NamesAreUniqueAndKnowTheirClass) {
    EXPECT_TRUE(TypeRegistry::Problems().empty());
    const ReflectedType* probe = TypeRegistry::Find("LifeProbe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(LifeProbe)), probe);
    EXPECT_EQ(probe->hooks, Component::HooksOf<LifeProbe>());
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);
}

}  // namespace
}  // namespace bulwark
