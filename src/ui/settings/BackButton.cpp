/*
 * Turns one press of Escape into at most one action. Back picks the open panel on the highest
 * canvas, FrontPopUp looks for an active pop-up, and their sort orders decide which of the two
 * reacts. If neither is there, the settings panel found on the way is switched.
 */
#include "ui/settings/BackButton.h"

#include <climits>

#include "ecs/World.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/ScreenComponents.h"
#include "ui/settings/SettingsPanel.h"

namespace gameui {
namespace {

using UICoreECS::Layers;
using UICoreECS::PopUpScreens;

// The sort order of the root canvas `object` draws on.
int CanvasOrder(engine::Object& object) {
  int order = 0;
  // The walk goes on to the top, so the outermost canvas has the last word: a canvas of order 5
  // inside a root of order 2 gives 2. Without any canvas the result is 0.
  for (engine::Object* o = &object; o; o = o->Parent())
    if (auto* canvas = o->GetComponent<engine::Canvas>()) order = canvas->SortOrder;
  return order;
}

}  // namespace

void BackButton::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
}

void BackButton::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) Back();
}

// Writes order and closable only when it returns true. Before Init there is no world, and so no
// pop-up.
bool BackButton::FrontPopUp(int& order, bool& closable) const {
  if (!_world) return false;
  for (ecs::Entity e : _world->Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
    const auto& screen = _world->Get<UICoreECS::UIScreen>(e);
    if (screen.Layer != static_cast<int32_t>(Layers::PopUps) || !screen.Active) continue;
    order = screen.Screen ? CanvasOrder(screen.Screen->GetObject()) : 0;
    closable = !screen.Is(PopUpScreens::PrivacyPolicy);
    return true;
  }
  return false;
}

void BackButton::Back() {
  engine::Scene* scene = GetObject().GetScene();
  if (!scene) return;
  IBackClosable* front = nullptr;
  int frontOrder = INT_MIN;
  SettingsPanel* settings = nullptr;
  for (const auto& root : scene->Roots()) {
    for (IBackClosable* closable : root->GetComponentsInChildren<IBackClosable>()) {
      auto* behaviour = dynamic_cast<engine::Behaviour*>(closable);
      // Remembered even while folded in, since it is the fallback when nothing is open.
      if (!settings) settings = dynamic_cast<SettingsPanel*>(closable);
      if (!behaviour || !closable->IsOpenInFront()) continue;
      if (const int order = CanvasOrder(behaviour->GetObject()); order > frontOrder) {
        front = closable;
        frontOrder = order;
      }
    }
  }
  int popUpOrder = 0;
  bool popUpClosable = false;
  // A pop-up wins a tie, and with no open panel frontOrder is still INT_MIN, so any pop-up wins.
  // One that is not closable still uses up the press, so nothing beneath it closes.
  if (FrontPopUp(popUpOrder, popUpClosable) && popUpOrder >= frontOrder) {
    if (popUpClosable) UICoreECS::RequestHide(*_world, Layers::PopUps);
    return;
  }
  if (front)
    front->CloseByBack();
  else if (settings)
    settings->Switch();
}

}  // namespace gameui
