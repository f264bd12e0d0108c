#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/LoadError.h"
#include "platform/content/ReadSession.h"

namespace bulwark {

class GameObject;

// One file's build (a scene, or one template instance): its top-level objects by their names
// in the file. References written in the file resolve from here.
struct BuildScope {
    std::string file;
    std::vector<std::pair<std::string, GameObject*>> roots;

    GameObject* Find(const std::string& path) const;
};

// Object and component references met while a build reads its files; resolved once every
// object is built, so they may point forward.
class ReferenceTable {
public:
    ReferenceTable();
    ~ReferenceTable();
    ReferenceTable(const ReferenceTable&) = delete;
    ReferenceTable& operator=(const ReferenceTable&) = delete;

    void AddObject(const BuildScope* scope, std::string path, GameObject** slot, const ReadSession& at);
    void AddComponent(const BuildScope* scope, std::string path, std::string typeName,
                      const reflection::PointerOps& ops, void* slot, const ReadSession& at);
    void AddAfter(std::function<void()> fn) { after_.push_back(std::move(fn)); }
    // Fills every slot, or adds an error at the place the reference was written; then runs
    // what was asked to follow.
    void Resolve(LoadErrors& errors);

private:
    struct Pending;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> after_;
};

}  // namespace bulwark
