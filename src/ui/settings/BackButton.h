#pragma once

#include "engine/core/Behaviour.h"
#include "ui/core/AUIEntity.h"

namespace gameui {

// A panel that the back button closes while it is open.
class IBackClosable {
 public:
  virtual ~IBackClosable() = default;
  virtual bool IsOpenInFront() const = 0;
  virtual void CloseByBack() = 0;
};

// Escape, and the phone's or the mouse's back button, close what is in front: the open panel
// or pop-up on the highest canvas. With nothing open they open the settings. The consent
// pop-up is not closed: ads may not start without an answer.
class BackButton final : public UICoreECS::AUIEntity {
 public:
  void Init(ecs::World& world, ecs::Entity screen) override;
  void Update() override;
  void Back();

 private:
  // The order of the active pop-up's canvas, or nothing when no pop-up shows.
  bool FrontPopUp(int& order, bool& closable) const;

  ecs::World* _world = nullptr;
};

}  // namespace gameui
