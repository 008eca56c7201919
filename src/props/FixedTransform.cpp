/*
 * Rewrites the enabled parts of the pose each LateUpdate. Local values are written after global
 * ones, so local wins when both are on.
 */
#include "props/FixedTransform.h"

namespace props {

void FixedTransform::LateUpdate() {
  engine::Transform& t = GetTransform();
  if (fixGlobalPosition) t.SetPosition(globalPosition);
  if (fixLocalPosition) t.SetLocalPosition(localPosition);
  if (fixGlobalRotation) t.SetEulerAngles(globalRotation);
  if (fixLocalRotation) t.SetLocalEulerAngles(localRotation);
  if (fixScale) t.SetLocalScale(scale);
}

}  // namespace props
