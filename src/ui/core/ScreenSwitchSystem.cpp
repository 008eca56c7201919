/*
 * Turns request entities into shown and hidden screens. Run serves each request, signals a UI
 * update and deletes the request; Serve looks through the layer's existing screens and leaves it
 * to Create when none has the id. A hidden screen keeps its entity and instance, so a later
 * request for it shows the same one again.
 */
#include "ui/core/ScreenSwitchSystem.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/ScreensCollection.h"

namespace UICoreECS {

ScreenSwitchSystem::ScreenSwitchSystem(std::shared_ptr<ScreensCollection> screens,
                                       engine::TransformRef root)
    : _screens(std::move(screens)), _root(std::move(root)) {}

void ScreenSwitchSystem::Run(ecs::Systems&) {
  for (ecs::Entity request : _requests) {
    Serve(_requests.Get<ShowScreenTag>(request));
    SignalUIUpdate(*_world);
    _world->DelEntity(request);
  }
}

void ScreenSwitchSystem::Serve(ShowScreenTag request) {
  // Cleared for each request, so that a match for one does not keep the next from creating its
  // screen.
  _screenFound = false;
  for (ecs::Entity e : _uiScreens) {
    UIScreen& screen = _uiScreens.Get<UIScreen>(e);
    if (screen.Layer != request.Layer) continue;
    // A hide request matches no ID, so the layer's active screen falls through to the branch that
    // hides it.
    if (screen.ID == request.ID) {
      // Also for the screen already shown: its show chain and event run again.
      screen.Active = true;
      if (ECSUIScreen* instance = screen.Screen.Get()) instance->Show();
      // The tag can still be there when the same screen was requested twice in one run.
      if (!_world->Has<ScreenUpdateTag>(e)) _world->Add<ScreenUpdateTag>(e);
      _screenFound = true;
    } else if (screen.Active) {
      screen.Active = false;
      if (ECSUIScreen* instance = screen.Screen.Get()) instance->Hide();
    }
  }
  // By now the layer's previous screen has been hidden. A hide request ends here, as it has
  // nothing to create.
  if (!_screenFound && request.ID != kHideScreenID) Create(request);
}

// A higher layer draws in front whatever the order its screens were first asked for: a
// pop-up made before the tap-to-start screen must not end up behind it.
void ScreenSwitchSystem::PlaceByLayer(engine::Object& screen, int32_t layer) {
  engine::Object* root = screen.Parent();
  if (!root) return;
  const engine::Transform& children = root->GetTransform();
  for (int i = 0; i < children.ChildCount(); ++i) {
    const auto* other = children.GetChild(i)->GetObject().GetComponent<ECSUIScreen>();
    // With siblings of layers 1 and 4, a new screen of layer 2 takes index 1, between them. Equal
    // layers are passed over, and with no higher layer the screen stays where it is.
    if (other && &other->GetObject() != &screen && other->Layer > layer) {
      screen.SetSiblingIndex(i);
      return;
    }
  }
}

void ScreenSwitchSystem::Create(ShowScreenTag request) {
  ECSUIScreen* screenTemplate = _screens ? _screens->GetScreen(request.ID, request.Layer) : nullptr;
  if (!screenTemplate) {
    engine::Log::Error("ScreenSwitchSystem: no screen template for layer " +
                       std::to_string(request.Layer) + ", id " + std::to_string(request.ID) +
                       " in the screens collection; request dropped");
    return;
  }
  ECSUIScreen* instance = engine::Instantiate(*screenTemplate, _root.Get());
  if (!instance) return;
  // The layer is passed in because the instance's own Layer is not set until Init below.
  PlaceByLayer(instance->GetObject(), request.Layer);
  ecs::Entity e = _world->NewEntity();
  instance->Init(*_world, e, request.ID, request.Layer);
  UIScreen& screen = _world->Add<UIScreen>(e);
  screen.Layer = request.Layer;
  screen.ID = request.ID;
  screen.Active = true;
  screen.Screen = instance;
  // Show comes after UIScreen is filled in, so whatever the show event sets off finds this screen
  // recorded as active.
  instance->Show();
  _world->Add<ScreenUpdateTag>(e);
}

}  // namespace UICoreECS
