#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace core {

namespace detail {

// Removes the first entry equal to `item`.
template <class T>
void RemoveFirst(std::vector<T>& list, const T& item) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == item) {
      list.erase(it);
      return;
    }
}

// Runs `run` on every entry by index, holding each alive while it runs, so a command may add
// or remove commands of the list it belongs to.
template <class T, class Fn>
void ForEachLive(const std::vector<std::shared_ptr<T>>& list, Fn run) {
  for (std::size_t i = 0; i < list.size(); ++i)
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): keeps it alive if run drops it.
    if (std::shared_ptr<T> entry = list[i]) run(*entry);
}

}  // namespace detail

}  // namespace core
