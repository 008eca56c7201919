/*
 * Creates the single slingshot entity at start and swaps its view when the selection changes. The
 * inventory's callback only raises a flag; the next Run does the swap, so the entity and its other
 * state outlive each view. A missing or unusable template is logged and leaves the view null.
 */
#include "game/shooting/SlinghShotViewSystem.h"

#include "economy/inventory/PlayerInventory.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "game/shooting/SlinghshotView.h"

namespace game {

void SlinghShotViewSystem::Init(ecs::Systems&) {
  if (_inventory)
    _selectionToken = _inventory->SelectionChanged.Subscribe(
        [this](const economy::SlingshotViewTemplate&, const economy::SlingshotViewTemplate&) {
          _requiresUpadte = true;
        });
  ecs::Entity e = _world->NewEntity();
  Slingshot& slingshot = _world->Add<Slingshot>(e);
  slingshot.View = CloneSelected();
  slingshot.ControllLocked = false;
}

void SlinghShotViewSystem::Run(ecs::Systems&) {
  if (_requiresUpadte) {
    ReplaceViews();
    _requiresUpadte = false;
  }
  // Comes after the swap, so a view replaced in the same frame as a level spawn is the one that
  // gets the template's rotation.
  if (!_spawned.IsEmpty()) ResetAim();
}

void SlinghShotViewSystem::Destroy(ecs::Systems&) {
  // A token of 0 means no subscription is held; clearing it afterwards makes a repeated Destroy
  // harmless. The callback captures this, so it must not outlive the system.
  if (_inventory && _selectionToken) _inventory->SelectionChanged.Unsubscribe(_selectionToken);
  _selectionToken = 0;
}

engine::Ref<SlinghshotView> SlinghShotViewSystem::CloneSelected() const {
  engine::Object* original = _inventory ? _inventory->SelectedSlingshot.Get() : nullptr;
  if (!original) {
    engine::Log::Error("SlinghShotViewSystem: no slingshot is selected; the slingshot has no view");
    return {};
  }
  engine::Object* clone = engine::Instantiate(*original);
  SlinghshotView* view = clone ? clone->GetComponent<SlinghshotView>() : nullptr;
  if (!view) {
    engine::Log::Error("SlinghShotViewSystem: the selected slingshot \"" + original->Name() +
                       "\" has no SlinghshotView; the slingshot has no view");
    if (clone) engine::Destroy(clone);
  }
  // Null when the clone lacked the component, and the slingshot then has no view.
  return view;
}

void SlinghShotViewSystem::ReplaceViews() {
  for (ecs::Entity e : _slingshot) {
    Slingshot& slingshot = _slingshot.Get<Slingshot>(e);
    if (SlinghshotView* old = slingshot.View.Get()) engine::Destroy(&old->GetObject());
    slingshot.View = CloneSelected();
  }
}

void SlinghShotViewSystem::ResetAim() {
  engine::Object* original = _inventory ? _inventory->SelectedSlingshot.Get() : nullptr;
  if (!original) return;
  for (ecs::Entity e : _slingshot)
    if (SlinghshotView* view = _slingshot.Get<Slingshot>(e).View.Get())
      view->GetTransform().SetRotation(original->GetTransform().LocalRotation());
}

}  // namespace game
