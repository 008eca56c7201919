#pragma once

#include "core/variables/References.h"
#include "engine/core/Behaviour.h"

namespace core {

// Publishes its own transform through a reference when it wakes, so data can follow it.
class TransformReferencer final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_followPoint", &TransformReferencer::_followPoint);
  }

  void Awake() override { _followPoint.SetValue(engine::Ref<engine::Object>(&GetObject())); }

  const TransformReference& FollowPoint() const { return _followPoint; }

 private:
  TransformReference _followPoint;
};

}  // namespace core
