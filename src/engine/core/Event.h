/*
 * Keeps handlers in subscription order and lets the list change while it is being walked.
 * Unsubscribing only sets a token to 0; the entry is erased once no Invoke is running, so the
 * indices of nested calls stay valid.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast event with subscribe/unsubscribe tokens. Handlers may unsubscribe (or add
// handlers) while the event is being invoked.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler handler) {
    // Counts from 1, which leaves 0 free to mark removed entries.
    int token = ++_nextToken;
    _handlers.push_back({token, std::move(handler)});
    return token;
  }
  void Unsubscribe(int token) {
    for (auto& h : _handlers)
      if (h.Token == token) h.Token = 0;
    if (_depth == 0) Compact();
  }
  void Clear() {
    for (auto& h : _handlers) h.Token = 0;
    if (_depth == 0) Compact();
  }
  void Invoke(Args... args) {
    ++_depth;
    // The size is read anew each turn, so a handler added during the call still runs in it.
    for (size_t i = 0; i < _handlers.size(); ++i)
      if (_handlers[i].Token != 0) {
        // A copy, because the handler may subscribe another and so move the vector's entries while
        // it runs.
        Handler h = _handlers[i].Fn;
        h(args...);
      }
    if (--_depth == 0) Compact();
  }
  bool Empty() const {
    for (auto& h : _handlers)
      if (h.Token != 0) return false;
    return true;
  }

 private:
  struct Entry {
    int Token;
    Handler Fn;
  };
  void Compact() {
    std::erase_if(_handlers, [](const Entry& e) { return e.Token == 0; });
  }
  std::vector<Entry> _handlers;
  int _nextToken = 0;
  int _depth = 0;
};

}  // namespace engine
