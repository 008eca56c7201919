/*
 * Links animation curves to the transforms they move and applies them. Bind resolves each curve's
 * path once and stores the results under a key, Find returns them on later frames, and
 * SampleCurves walks curves and targets side by side.
 */
#include "engine/anim/CurveBindings.h"

#include "engine/core/Log.h"

namespace engine {

const std::vector<TransformRef>* CurveBindings::Find(const void* key, size_t curveCount) const {
  // A changed curve count makes the entry stale, and Bind then replaces it.
  for (const Entry& e : _entries)
    if (e.Key == key && e.Targets.size() == curveCount) return &e.Targets;
  return nullptr;
}

const std::vector<TransformRef>& CurveBindings::Bind(const void* key,
                                                     const std::vector<AnimationCurve>& curves,
                                                     Object& root, const std::string& owner) {
  std::erase_if(_entries, [key](const Entry& e) { return e.Key == key; });
  // Adding an entry can move the others, so a returned reference lasts only until the next Bind or
  // Clear.
  Entry& entry = _entries.emplace_back(Entry{key, {}});
  entry.Targets.reserve(curves.size());
  for (const AnimationCurve& curve : curves) {
    Object* target = FindDescendant(root, curve.Path);
    if (!target && curve.Valid)
      Log::Warning(owner + " animates '" + curve.Path + "', which is not under '" + root.Name() +
                   "'");
    // A missing object still takes a slot, keeping targets[i] paired with curves[i].
    entry.Targets.emplace_back(target ? &target->GetTransform() : nullptr);
  }
  return entry.Targets;
}

void SampleCurves(const std::vector<AnimationCurve>& curves,
                  const std::vector<TransformRef>& targets, float time, float weight) {
  if (weight <= 0) return;
  for (size_t i = 0; i < curves.size() && i < targets.size(); ++i) {
    const AnimationCurve& curve = curves[i];
    if (!curve.Valid || curve.Keys.empty()) continue;
    if (Transform* t = targets[i].Get())
      ApplyCurveValue(*t, curve.Target, curve.Evaluate(time), weight);
  }
}

}  // namespace engine
