#pragma once

#include <string_view>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace bulwark {

// Instantiates `tmpl` under `parent` (nullptr: the scene root) and returns the first T in what
// it made, inactive parts included, or null. For views and effects made on their first need.
template <class T>
T* MakeFromTemplate(Scene& scene, const Template& tmpl, GameObject* parent) {
    return scene.Instantiate(tmpl, parent).template GetComponentInChildren<T>(true);
}

// The part `owner` makes from `tmpl` on its first need and keeps in `part`. `tried` is set on
// the first try, so a template without a T is reported once (with `missing`) and not made
// again on every need. Returns the part, or null without one.
template <class T>
T* MakeOnFirstNeed(const Component& owner, T*& part, const Template* tmpl, bool& tried, GameObject* parent,
                   std::string_view missing) {
    if (part || !tmpl || tried) return part;
    tried = true;
    part = MakeFromTemplate<T>(owner.GetScene(), *tmpl, parent);
    if (!part) {
        static GuardSite site;
        site.Report(owner, missing);
    }
    return part;
}

}  // namespace bulwark
