#pragma once

namespace bulwark {

class Engine;
class GameObject;

// Engine operations that game code must not call, kept for the engine's own tests and tools.
struct EngineInternals {
    // Frees `obj` and its subtree at once. Refused while any event or callback raise runs (the
    // raising code may still read the object): the object is then destroyed at the end of the
    // frame, as Destroy does, and a warning says so.
    static void DestroyNow(Engine& engine, GameObject& obj);
};

}  // namespace bulwark
