#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "ecs/Memory.h"

namespace ecs::detail {

// A growable array of trivially copyable values whose block grows in place (GrowBlock), so
// growing to a million entries neither copies them nor keeps the old block beside the new
// one.
template <class T>
class PodArray {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t));

 public:
  PodArray() = default;
  PodArray(const PodArray&) = delete;
  PodArray& operator=(const PodArray&) = delete;
  ~PodArray() { FreeBlock(_data, _capacity * sizeof(T)); }

  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  T* data() { return _data; }
  const T* data() const { return _data; }
  T* begin() { return _data; }
  T* end() { return _data + _size; }
  const T* begin() const { return _data; }
  const T* end() const { return _data + _size; }
  T& operator[](size_t i) { return _data[i]; }
  const T& operator[](size_t i) const { return _data[i]; }
  T& back() { return _data[_size - 1]; }
  const T& back() const { return _data[_size - 1]; }

  void push_back(const T& value) {
    if (_size == _capacity) Grow(_size + 1);
    _data[_size++] = value;
  }
  T& emplace_back() {
    push_back(T{});
    return back();
  }
  void pop_back() { --_size; }
  void clear() { _size = 0; }
  void resize(size_t size, const T& fill = T{}) {
    if (size > _capacity) Grow(size);
    for (size_t i = _size; i < size; ++i) _data[i] = fill;
    _size = size;
  }
  // Resizes with new values of all zero bytes, leaving fresh pages past `size` untouched.
  void resize_zeroed(size_t size) {
    if (size > _size && _capacity > _size)
      std::memset(_data + _size, 0, (std::min(size, _capacity) - _size) * sizeof(T));
    if (size > _capacity) {
      const size_t capacity = std::max<size_t>({size, _capacity * 2, 16});
      _data = static_cast<T*>(GrowBlockZeroed(_data, _capacity * sizeof(T), capacity * sizeof(T)));
      _capacity = capacity;
    }
    _size = size;
  }
  void reserve(size_t capacity) {
    if (capacity > _capacity) Reallocate(capacity);
  }

 private:
  void Grow(size_t atLeast) { Reallocate(std::max<size_t>({atLeast, _capacity * 2, 16})); }
  void Reallocate(size_t capacity) {
    _data = static_cast<T*>(GrowBlock(_data, _capacity * sizeof(T), capacity * sizeof(T)));
    _capacity = capacity;
  }

  T* _data = nullptr;
  size_t _size = 0;
  size_t _capacity = 0;
};

}  // namespace ecs::detail
