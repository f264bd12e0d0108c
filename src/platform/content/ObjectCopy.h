#pragma once

namespace bulwark {

class GameObject;

// Copies a live object and everything under it into the original's scene, under `parent`
// (nullptr: the scene root), the way a template is instantiated: names, layers, tags, active
// flags, local transforms, and every registered component with its editor fields and enabled
// flag. References into the copied tree point into the copy; references elsewhere (other
// objects, data assets, templates) stay on their targets. The copy awakes when the build ends
// if it is active in the hierarchy; nothing is injected. Components of classes that are not
// registered for content cannot be made by name: they are left out and a warning says so.
//   GameObject& second = Instantiate(firstEnemy, &pool);
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace bulwark
