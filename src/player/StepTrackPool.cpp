/*
 * Lends out footprints through an ObjectsPool that is built once, by Awake or by an earlier Get.
 * The pool works through four callbacks: one instantiates `_prefab` under this object, two switch
 * the footprint's object off and on, and one asks the footprint whether it has finished.
 */
#include "player/StepTrackPool.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "player/StepTrack.h"

namespace bulwark {

void StepTrackPool::Reflect(FieldSet& f) { f.Field("_prefab", _prefab); }

void StepTrackPool::Awake() { Build(); }

void StepTrackPool::Build() {
    // Awake may run after a Get has already built the pool; replacing it then would lose track of
    // the footprints already handed out.
    if (_pool) return;
    _pool = std::make_unique<ObjectsPool<StepTrack>>(
        [this] { return CreateItem(); }, [this](StepTrack* t) { OnAdd(t); }, [this](StepTrack* t) { OnTake(t); },
        [this](StepTrack* t) { return IsFree(t); });
}

StepTrack* StepTrackPool::Get() {
    Build();  // may be asked before its Awake
    return _pool->Get();
}

StepTrack* StepTrackPool::CreateItem() {
    if (!_prefab) {
        Log::Error("StepTrackPool on " + GetGameObject().Path() + " has no footprint template");
        return nullptr;
    }
    GameObject& obj = GetScene().Instantiate(*_prefab, &GetGameObject());
    StepTrack* track = obj.GetComponent<StepTrack>();
    if (!track) {
        Log::Error("Footprint template " + _prefab->Name() + " has no StepTrack");
        return nullptr;
    }
    // The footprint brings itself back through OnDisabled, so a caller of Get has nothing to
    // return.
    track->OnDisabled.Add(this, [this](StepTrack* t) { _pool->Add(t); });
    return track;
}

void StepTrackPool::OnAdd(StepTrack* track) { track->GetGameObject().SetActive(false); }

void StepTrackPool::OnTake(StepTrack* track) {
    // CreateItem can give null, so a taken item may be null here.
    if (track) track->GetGameObject().SetActive(true);
}

bool StepTrackPool::IsFree(StepTrack* track) { return !track->IsEnabled(); }

BULWARK_COMPONENT(StepTrackPool)

}  // namespace bulwark
