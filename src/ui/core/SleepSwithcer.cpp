/*
 * Holds the screen's lock for the length of a wait, then relays the chain.
 */
#include "ui/core/SleepSwithcer.h"

namespace UICoreECS {

engine::Routine SleepSwithcer::Step(bool show) {
  LockChain();
  if (_unscaledTime)
    co_await engine::WaitForSecondsRealtime(_sleepTime);
  else
    co_await engine::WaitForSeconds(_sleepTime);
  UnlockChain();
  Relay(show);
}

}  // namespace UICoreECS
