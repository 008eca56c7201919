#include "engine/tween/LazyHook.h"

#include <memory>

namespace engine::detail {

// Lives inside the hook; a runtime destroys its hooks when it dies, and with them this.
struct LazyHook::Token {
  LazyHook* Owner;
  const Runtime* On;
  ~Token() {
    if (Owner->_runtime != On) return;  // Already moved on to a newer runtime.
    Owner->_runtime = nullptr;
    if (Owner->_onGone) Owner->_onGone();
  }
};

bool LazyHook::Ensure() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return false;
  Ensure(*runtime);
  return true;
}

void LazyHook::Ensure(Runtime& runtime) {
  if (_runtime == &runtime) return;
  _runtime = &runtime;
  // Braces, not make_shared: clang 14 lacks parenthesised aggregate initialisation.
  std::shared_ptr<Token> token(new Token{this, &runtime});
  runtime.AddHook(_phase, [run = _run, token] { run(); });
}

}  // namespace engine::detail
