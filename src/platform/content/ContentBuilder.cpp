/*
 * Turns scene and template JSON into objects and components, adding problems to a shared error
 * list and carrying on with what can still be built. BuildObject handles a plain entry and passes
 * one with a "template" key to BuildInstance, which gathers the overrides and comes back to
 * BuildObject through InstantiateInto for the template's root. Place carries the position down
 * this recursion, both in the file's unit and relative to the instance root, where overrides are
 * matched. References met while reading fields are only queued, so ResolveReferences has to follow
 * the build calls.
 */
#include "platform/content/ContentBuilder.h"

#include <algorithm>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/FieldReader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace bulwark {

namespace {

// Scene entries and the root of BuildTemplate start at depth 0; each child level and each nested
// template adds one. An entry at depth 64 still builds, one at 65 is refused, which bounds the
// recursion.
constexpr int kMaxDepth = 64;

// Slash joins names into paths and colon sets off the component type in override keys such as
// "Body/Hand:Mesh", so a name holding either would make those keys ambiguous. The limit of 200
// counts bytes, not characters.
bool IsObjectName(const Json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    return !s.empty() && s.size() <= 200 && s.find_first_of("/:@") == std::string::npos;
}

bool Among(const std::string& key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string Shown(const Json& v) { return ShownValue(v); }

}  // namespace

ContentBuilder::ContentBuilder(ContentLibrary& library, Scene& scene, LoadErrors& errors)
    : library_(library), scene_(scene), errors_(errors) {}

// fieldUnits_ is set only while a component with an override is being read. A field the override
// did not set, or one set through BuildTemplate, which records a null unit, falls back to the unit
// of the component's own entry.
BuildScope* ContentBuilder::ReferenceUnit(const ReadSession& at) const {
    if (fieldUnits_) {
        auto it = fieldUnits_->find(std::string(at.TopField()));
        if (it != fieldUnits_->end() && it->second) return it->second;
    }
    return currentUnit_;
}

void ContentBuilder::ReferObject(ReadSession& at, std::string path, GameObject** slot) {
    // The unit is chosen now because currentUnit_ and fieldUnits_ describe the field only while it
    // is being read; both are null again by the time references resolve.
    references_.AddObject(ReferenceUnit(at), std::move(path), slot, at);
}

void ContentBuilder::ReferComponent(ReadSession& at, std::string path, std::string typeName,
                                    const reflection::PointerOps& ops, void* slot) {
    references_.AddComponent(ReferenceUnit(at), std::move(path), std::move(typeName), ops, slot, at);
}

void ContentBuilder::AfterReferences(std::function<void()> fn) { references_.AddAfter(std::move(fn)); }

void ContentBuilder::ResolveReferences() { references_.Resolve(errors_); }

ContentBuilder::~ContentBuilder() = default;

void ContentBuilder::Error(const std::string& file, const GameObject* obj, std::string field, std::string message) {
    errors_.push_back({file, obj ? obj->Path() : std::string(), std::move(field), std::move(message)});
}

// Reports on an entry whose object does not exist yet, so the path is put together from the
// parent's path and the entry's own name: parent "Canvas" and name "Hint" give "Canvas/Hint".
// Without a string name the path stays the parent's.
void ContentBuilder::ErrorAtEntry(const std::string& file, const GameObject* parent, const Json& entry,
                                  std::string field, std::string message) {
    std::string path = parent ? parent->Path() : std::string();
    auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (name != entry.end() && name->is_string()) path = JoinPath(path, name->get<std::string>());
    errors_.push_back({file, std::move(path), std::move(field), std::move(message)});
}

BuildScope& ContentBuilder::NewUnit(const std::string& file) {
    // Units are held by pointer so that their addresses survive growth of the vector; Place, the
    // override maps and the queued references all keep raw BuildScope pointers.
    units_.push_back(std::make_unique<BuildScope>());
    units_.back()->file = file;
    return *units_.back();
}

// ---- scenes and objects ------------------------------------------------------------------

void ContentBuilder::BuildScene(const Json& doc, const std::string& file) {
    auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    if (objects == doc.end() || !objects->is_array()) {
        Error(file, nullptr, "objects", "expected a scene {\"objects\": [ ... ]}");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") Error(file, nullptr, it.key(), "unknown scene key (a scene has \"objects\")");
    BuildScope& unit = NewUnit(file);
    // Scene entries belong to no instance, so there are no overrides to match and the relative
    // path stays unused until a template is entered.
    Place top{&unit, "", nullptr, "", false, 0};
    for (const Json& entry : *objects) BuildObject(entry, nullptr, top);
}

// Returns null when the entry itself cannot be built, and then its children are not visited.
// Faults in keys, properties, components or children are reported but still leave a usable object.
GameObject* ContentBuilder::BuildObject(const Json& entry, GameObject* parent, const Place& at) {
    const std::string& file = at.unit->file;
    if (!entry.is_object()) {
        Error(file, parent, "", "expected an object entry {\"name\": ...}, got " + Shown(entry));
        return nullptr;
    }
    if (at.depth > kMaxDepth) {
        ErrorAtEntry(file, parent, entry, "", "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    // This comes before the name check because an instance may leave out its name and take the one
    // of the template's root.
    if (entry.contains("template")) return BuildInstance(entry, parent, at);
    auto name = entry.find("name");
    if (name == entry.end() || !IsObjectName(*name)) {
        Error(file, parent, "name", "expected an object name without '/', ':' or '@', got " +
                                        (name == entry.end() ? std::string("nothing") : Shown(*name)));
        return nullptr;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!Among(it.key(), {"name", "active", "layer", "tag", "position", "rotation", "scale", "components", "children"}))
            ErrorAtEntry(file, parent, entry, it.key(),
                         it.key() == "overrides" ? "overrides need a \"template\"" : "unknown object key");
    // Paths in the file use the file's names, whatever an instance calls its root.
    const std::string& fileName = name->get_ref<const std::string&>();
    // With a template root "Orc" placed as "Boss", the object is called Boss while unitPath below
    // still starts with "Orc".
    GameObject& obj = scene_.CreateObject(at.instanceRoot && !at.rename.empty() ? at.rename : fileName, parent);
    std::string unitPath = JoinPath(at.unitPath, fileName);
    // The instance root has the empty path, its child "Body" gets "Body" and a child of that
    // "Body/Hand". These are the paths that override keys use.
    std::string rel = at.instanceRoot || !at.overrides ? std::string() : JoinPath(at.rel, fileName);
    // An empty unitPath marks a top-level entry, since object names are never empty. Only these
    // are recorded as roots of the unit.
    if (at.unitPath.empty()) at.unit->roots.emplace_back(fileName, &obj);
    ApplyProperties(entry, obj, file);
    if (auto comps = entry.find("components"); comps != entry.end())
        AddComponents(*comps, obj, *at.unit, at.overrides, rel);
    if (auto kids = entry.find("children"); kids != entry.end())
        BuildChildren(*kids, obj, Place{at.unit, unitPath, at.overrides, rel, false, at.depth + 1}, file);
    return &obj;
}

void ContentBuilder::BuildChildren(const Json& list, GameObject& obj, const Place& childPlace, const std::string& file) {
    if (!list.is_array()) {
        Error(file, &obj, "children", "expected a list of object entries, got " + Shown(list));
        return;
    }
    for (const Json& child : list) BuildObject(child, &obj, childPlace);
}

// Only keys present in the entry are applied. BuildInstance relies on this when it calls here
// again for a finished instance: what the entry leaves out keeps the template's value.
void ContentBuilder::ApplyProperties(const Json& entry, GameObject& obj, const std::string& file) {
    ReadSession session(library_, errors_, file, &obj, nullptr);
    session.SetLabel("");
    auto read = [&](const char* key, reflection::Scalar kind, void* out) {
        auto it = entry.find(key);
        if (it == entry.end()) return false;
        session.PushPlace(key);
        // A failed read is recognised by the error list having grown, so a faulty value is
        // reported and the object keeps what it had.
        size_t before = errors_.size();
        reflection::ScalarKind(kind).Read(*it, out, session);
        session.PopPlace();
        return errors_.size() == before;
    };
    bool active = true;
    if (read("active", reflection::Scalar::Bool, &active)) obj.SetActive(active);
    std::int32_t layer = 0;
    if (read("layer", reflection::Scalar::Int, &layer)) {
        if (layer < 0 || layer > 31)
            Error(file, &obj, "layer", "expected a layer from 0 to 31, got " + std::to_string(layer));
        else
            obj.SetLayer(layer);
    }
    std::string tag;
    if (read("tag", reflection::Scalar::String, &tag)) obj.SetTag(tag);
    // Position and scale share this variable, which works because it is used only after a read
    // that succeeded.
    Vector3 v;
    if (read("position", reflection::Scalar::Vector3, &v)) obj.GetTransform().SetLocalPosition(v);
    if (read("scale", reflection::Scalar::Vector3, &v)) obj.GetTransform().SetLocalScale(v);
    Quaternion q;
    if (read("rotation", reflection::Scalar::Quaternion, &q)) obj.GetTransform().SetLocalRotation(q);
}

// ---- components --------------------------------------------------------------------------

void ContentBuilder::AddComponents(const Json& list, GameObject& obj, BuildScope& unit, Overrides* overrides,
                                   const std::string& rel) {
    if (!list.is_array()) {
        Error(unit.file, &obj, "components", "expected a list of components [{\"type\": ...}], got " + Shown(list));
        return;
    }
    // One session serves the whole list, so AddComponent has to set its label and field files
    // afresh for each component.
    ReadSession session(library_, errors_, unit.file, &obj, this);
    for (size_t i = 0; i < list.size(); ++i) AddComponent(list[i], i, obj, unit, overrides, rel, session);
}

void ContentBuilder::AddComponent(const Json& entry, size_t index, GameObject& obj, BuildScope& unit, Overrides* overrides,
                                  const std::string& rel, ReadSession& session) {
    auto label = [index] { return "components[" + std::to_string(index) + "]"; };
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        Error(unit.file, &obj, label(), "expected a component {\"type\": \"<component class>\", fields...}");
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    // The type must be registered as a component and have a factory; an abstract type has none and
    // gets its own message. Each failure skips this component only.
    const ReflectedType* info = TypeRegistry::Find(typeName);
    if (!info || info->category != ReflectedCategory::Component) {
        Error(unit.file, &obj, label() + ".type", "unknown component type '" + ShownName(typeName) + "'");
        return;
    }
    if (!info->createComponent) {
        Error(unit.file, &obj, label() + ".type", typeName + " is an abstract component type; name a concrete one");
        return;
    }
    const Json* fields = &entry;
    Json merged;
    // Clears the field files left by the previous component, which would otherwise attribute this
    // one's errors to the wrong file.
    session.SetFieldFiles(nullptr);
    const std::map<std::string, BuildScope*>* fieldUnits = nullptr;
    if (overrides) {
        // On the instance root the key is just "Health"; on its child "Body" it is "Body:Health".
        // An entry serves one component, so a second Health on the same object keeps the values
        // from its file.
        auto found = overrides->find(rel.empty() ? typeName : rel + ":" + typeName);
        if (found != overrides->end() && !found->second.used) {
            Override& o = found->second;
            // Marks the entries of the enclosing instances this one was inherited from as well, so
            // they are neither reported as unmatched nor handed to a later instance.
            for (Override* p = &o; p; p = p->outer) p->used = true;
            // Works on a copy, as the entry belongs to a document that other instances may read.
            // Whole top-level fields are replaced: {"max": 10, "regen": 1} with the override
            // {"max": 50} reads as max 50, regen 1, and a nested object is not merged.
            merged = entry;
            for (auto it = o.fields.begin(); it != o.fields.end(); ++it) merged[it.key()] = it.value();
            fields = &merged;
            session.SetFieldFiles(&o.fileOf);
            fieldUnits = &o.unitOf;
        }
    }
    // The component joins its object before its fields are read, so the slots queued for
    // references lie in the final component.
    Component& c = obj.AddComponent(info->createComponent(), info->hooks);
    session.SetLabel(typeName);
    if (auto enabled = fields->find("enabled"); enabled != fields->end()) {
        if (enabled->is_boolean()) {
            c.SetEnabled(enabled->get<bool>());
        } else {
            session.PushPlace("enabled");
            session.Error("expected true or false, got " + Shown(*enabled));
            session.PopPlace();
        }
    }
    // ReadFields may call back into ReferObject and ReferComponent, which find their unit through
    // these two members. They are cleared straight after, since the override map behind
    // fieldUnits_ belongs to the instance being built.
    currentUnit_ = &unit;
    fieldUnits_ = fieldUnits;
    ReadFields(*fields, info->castComponent(&c), info->reflect, session, {"type", "enabled"}, typeName);
    currentUnit_ = nullptr;
    fieldUnits_ = nullptr;
    if (!library_.FieldChecks()) return;
    // Once references are resolved, so a component may check its tables against what it names.
    session.AfterReferences([this, &c, &obj, file = unit.file, typeName] {
        // The component, its object and this builder are captured by reference and must still
        // exist when the references resolve; the file and type names are copies.
        std::vector<FieldProblem> problems;
        c.CheckFields(problems);
        for (FieldProblem& p : problems) Error(file, &obj, typeName + "." + p.field, std::move(p.message));
    });
}

// ---- template instances ------------------------------------------------------------------

GameObject* ContentBuilder::BuildTemplate(const ContentTemplate& tmpl, GameObject* parent, const Json* overrides,
                                          const std::string& overridesFile) {
    // These overrides come from outside any unit, hence the null unit; their references resolve in
    // the template's unit. They are reported as unused only if a root was built, because otherwise
    // none of them had a chance to match.
    Overrides own;
    if (overrides) ReadOverrides(*overrides, own, overridesFile, parent, nullptr);
    GameObject* root = InstantiateInto(tmpl, parent, own, 0, "");
    if (root) ReportUnused(own, tmpl, *root);
    return root;
}

GameObject* ContentBuilder::InstantiateInto(const ContentTemplate& tmpl, GameObject* parent, Overrides& overrides,
                                            int depth, std::string rename) {
    // The stack holds the templates now being built, outermost first, and BuildInstance searches
    // it for cycles. Each instantiation gets a new unit, so two instances of one template keep
    // separate roots.
    templateStack_.push_back(tmpl.Name());
    BuildScope& unit = NewUnit(tmpl.File());
    GameObject* root = BuildObject(tmpl.Root(), parent, Place{&unit, "", &overrides, "", true, depth, std::move(rename)});
    templateStack_.pop_back();
    return root;
}

// Builds the template first, then lays the entry's own properties, components and children over
// the result. The caller has already checked that the "template" key exists.
GameObject* ContentBuilder::BuildInstance(const Json& entry, GameObject* parent, const Place& at) {
    const std::string& file = at.unit->file;
    const Json& nameValue = entry["template"];
    if (!nameValue.is_string()) {
        ErrorAtEntry(file, parent, entry, "template", "expected a template name like \"enemies/Orc\", got " + Shown(nameValue));
        return nullptr;
    }
    const std::string& name = nameValue.get_ref<const std::string&>();
    // If A contains B and B contains A again, the stack is A, B and the message reads "A -> B ->
    // A". Using the same template twice side by side is fine, because the first use has been
    // popped by then.
    if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
        std::string cycle;
        for (const std::string& t : templateStack_) cycle += t + " -> ";
        ErrorAtEntry(file, parent, entry, "template", "template reference cycle: " + cycle + name);
        return nullptr;
    }
    const ContentTemplate* tmpl = library_.Templates().Get(name, errors_);
    if (!tmpl) {
        ErrorAtEntry(file, parent, entry, "template", "missing or broken template '" + ShownName(name) + "'");
        return nullptr;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!Among(it.key(), {"name", "template", "overrides", "active", "layer", "tag", "position", "rotation", "scale",
                              "components", "children"}))
            ErrorAtEntry(file, parent, entry, it.key(), "unknown object key");

    // When this entry is itself the root of a template, the name given by the enclosing instance
    // wins over its own. A root entry named "Chief", placed in a scene as "Final", becomes Final;
    // with neither name the template's root name is used.
    std::string rename = at.instanceRoot ? at.rename : std::string();
    if (auto instName = entry.find("name"); instName != entry.end()) {
        // An invalid name is reported without ending the build. The empty object keeps the bad
        // name out of the error's path.
        if (!IsObjectName(*instName))
            ErrorAtEntry(file, parent, Json::object(), "name",
                         "expected an object name without '/', ':' or '@', got " + Shown(*instName));
        else if (rename.empty())
            rename = instName->get<std::string>();
    }
    std::string shownName = rename;
    if (shownName.empty())
        if (auto rootName = tmpl->Root().find("name"); rootName != tmpl->Root().end() && rootName->is_string())
            shownName = rootName->get<std::string>();
    // If this entry is the enclosing template's root, both instances share one root object and the
    // path stays empty. Otherwise enclosing keys address it by the name found above, such as
    // "Body/LeftHand".
    std::string rel = at.instanceRoot ? std::string() : JoinPath(at.rel, shownName);
    Overrides own;
    // Own overrides are read first so that the inherited ones, applied next, can replace the same
    // fields.
    if (auto o = entry.find("overrides"); o != entry.end()) ReadOverrides(*o, own, file, parent, at.unit);
    InheritOverrides(at.overrides, rel, own);

    GameObject* root = InstantiateInto(*tmpl, parent, own, at.depth + 1, rename);
    if (!root) return nullptr;
    // Must follow the template's build, so that values in this entry replace those of the
    // template's root.
    ApplyProperties(entry, *root, file);
    std::string unitPath = JoinPath(at.unitPath, root->Name());
    // The root is already recorded in the template's unit; recording it here as well makes it a
    // root of the file that placed it.
    if (at.unitPath.empty()) at.unit->roots.emplace_back(root->Name(), root);
    // Components and children added by this entry belong to the enclosing file and instance, so
    // they use its unit and overrides rather than the ones in own.
    if (auto comps = entry.find("components"); comps != entry.end())
        AddComponents(*comps, *root, *at.unit, at.overrides, rel);
    if (auto kids = entry.find("children"); kids != entry.end())
        BuildChildren(*kids, *root, Place{at.unit, unitPath, at.overrides, rel, false, at.depth + 1}, file);
    ReportUnused(own, *tmpl, *root);
    return root;
}

void ContentBuilder::ReadOverrides(const Json& value, Overrides& into, const std::string& file, GameObject* at,
                                   BuildScope* unit) {
    if (!value.is_object()) {
        Error(file, at, "overrides", "expected {\"Type\": {fields}, \"Child/Path:Type\": {fields}}, got " + Shown(value));
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!it.value().is_object()) {
            Error(file, at, "overrides." + it.key(), "expected an object of fields, got " + Shown(it.value()));
            continue;
        }
        // Even an empty {} creates an entry, so its key still has to match a component or be
        // reported.
        Override& o = into[it.key()];
        o.file = file;
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            o.fields[f.key()] = f.value();
            // File and unit are kept per field, because inheritance can later mix fields from
            // several files in one entry.
            o.fileOf[f.key()] = file;
            o.unitOf[f.key()] = unit;
        }
    }
}

// Overrides given to an enclosing instance reach into nested instances: the outer file wins.
void ContentBuilder::InheritOverrides(Overrides* outer, const std::string& rel, Overrides& into) {
    if (!outer) return;
    for (auto& [key, o] : *outer) {
        // An entry already spent on an earlier component is not offered again.
        if (o.used) continue;
        // Rewrites the key relative to the nested root. With rel "Body/Hand",
        // "Body/Hand/Ring:Mesh" becomes "Ring:Mesh" and "Body/Hand:Mesh" becomes "Mesh", while
        // "Body/Handle:Mesh" is skipped because no separator follows the prefix. An empty rel
        // means a shared root, so keys pass unchanged.
        std::string rest;
        if (rel.empty())
            rest = key;
        else if (key.size() > rel.size() + 1 && key.compare(0, rel.size(), rel) == 0 &&
                 (key[rel.size()] == '/' || key[rel.size()] == ':'))
            rest = key.substr(rel.size() + 1);
        else
            continue;
        Override& inner = into[rest];
        if (inner.file.empty()) inner.file = o.file;
        for (auto f = o.fields.begin(); f != o.fields.end(); ++f) {
            inner.fields[f.key()] = f.value();
            // Carries the original file and unit along, so errors and references still point to
            // where the field was written, however many instances lie between.
            inner.fileOf[f.key()] = o.fileOf[f.key()];
            inner.unitOf[f.key()] = o.unitOf[f.key()];
        }
        // Points into the enclosing instance's map, whose nodes do not move and which outlives
        // this nested build.
        inner.outer = &o;
    }
}

// Meaningful only once the template has been built, when the used flags are final.
void ContentBuilder::ReportUnused(Overrides& overrides, const ContentTemplate& tmpl, GameObject& root) {
    for (auto& [key, o] : overrides)
        // Inherited ones that found nothing are reported where they were written.
        if (!o.used && !o.outer)
            Error(o.file, &root, "overrides." + key,
                  "matches no component of template '" + tmpl.Name() + "' (keys are \"Type\" or \"Child/Path:Type\")");
}

}  // namespace bulwark
