#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace UICoreECS {

class ECSUIScreen;

// One step of a screen's show or hide chain. A chain is a relay: each switcher does its step
// and then starts the next one (ShowNext / HideNext) with the next index.
class AScreenSwitcher : public engine::Behaviour {
 public:
  virtual void Init(ECSUIScreen& screen);
  // Stops a running timed step; the chain then never relays further.
  virtual void StopChain() {}
  virtual void Show(int current) = 0;
  virtual void Hide(int current) = 0;
  virtual void ShowNext(int current);
  // Always walks the hide chain, also when hiding started on the show chain.
  virtual void HideNext(int current);

  void Show() { Show(0); }
  void Hide() { Hide(0); }
  // The screen runs one timed step at a time: taking the lock stops the previous holder.
  void LockChain();
  void UnlockChain();

 protected:
  engine::Ref<ECSUIScreen> _uiScreen;
};

// A switcher whose step takes time: it runs its step as a routine and remembers it, with the
// index it was called with, so the step can be stopped.
class ATimedSwitcher : public AScreenSwitcher {
 public:
  using AScreenSwitcher::Hide;
  using AScreenSwitcher::Show;

  void Show(int current) override;
  void Hide(int current) override;
  void StopChain() override;

 protected:
  virtual engine::Routine Step(bool show) = 0;
  // When the routine cannot run (the switcher's object is inactive), the step is skipped so
  // the chain still ends where it should.
  virtual void Skip(bool show) { Relay(show); }
  void Relay(bool show);

  int _current = 0;
  engine::RoutineId _routine = 0;

 private:
  void Begin(int current, bool show);
};

}  // namespace UICoreECS
