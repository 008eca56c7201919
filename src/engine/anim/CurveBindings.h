#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

// Where a set of curves lands under one animated object: one transform per curve, looked up
// by path on first use and kept (a missing path is logged once and its curve skipped).
class CurveBindings {
 public:
  // `key` identifies the curve set (a clip, a timeline track) among those already bound.
  // `owner()` names the animating component in warnings; it is only called when binding, so
  // a frame that samples bound curves builds no text.
  template <class OwnerFn>
  const std::vector<TransformRef>& For(const void* key, const std::vector<AnimationCurve>& curves,
                                       Object& root, OwnerFn&& owner) {
    if (const std::vector<TransformRef>* bound = Find(key, curves.size())) return *bound;
    return Bind(key, curves, root, owner());
  }
  void Clear() { _entries.clear(); }

 private:
  const std::vector<TransformRef>* Find(const void* key, size_t curveCount) const;
  const std::vector<TransformRef>& Bind(const void* key, const std::vector<AnimationCurve>& curves,
                                        Object& root, const std::string& owner);

  struct Entry {
    const void* Key;
    std::vector<TransformRef> Targets;
  };
  std::vector<Entry> _entries;
};

// Applies every valid curve at clip-local `time` to its bound transform.
void SampleCurves(const std::vector<AnimationCurve>& curves,
                  const std::vector<TransformRef>& targets, float time, float weight);

}  // namespace engine
