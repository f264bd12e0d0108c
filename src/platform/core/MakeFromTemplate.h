#pragma once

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

}  // namespace bulwark
