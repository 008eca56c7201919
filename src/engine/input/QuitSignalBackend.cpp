/*
 * Turns SIGINT and SIGTERM into a Quit input event. The handler does no more than set an atomic
 * flag; the next Poll takes the flag and does the logging and the push, which would not be allowed
 * inside a signal handler.
 */
#include <atomic>
#include <csignal>

#include "engine/core/Log.h"
#include "engine/input/InputDevice.h"

namespace engine {
namespace {

std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal flag must be lock-free");

struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void OnQuitSignal(int) {
  quitSignalled.store(true, std::memory_order_relaxed);
}

}  // namespace

QuitSignalBackend::QuitSignalBackend() {
  quitSignalled = false;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // A second signal kills a run whose quit path hangs.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGTERM, &action, &previousTerm);
}

// Puts back the handlers that the constructor saved.
QuitSignalBackend::~QuitSignalBackend() {
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
}

void QuitSignalBackend::Poll(std::int64_t, std::vector<InputEvent>& out) {
  // The exchange reads and clears in one step, so one request yields one Quit.
  if (!quitSignalled.exchange(false)) return;
  Log::Info("Quit signal received");
  out.push_back(InputEvent{.Type = InputEventType::Quit});
}

// Calls the handler directly, so no real signal is sent and SA_RESETHAND is not used up.
void QuitSignalBackend::Raise() {
  OnQuitSignal(SIGTERM);
}

}  // namespace engine
