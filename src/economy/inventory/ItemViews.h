#pragma once

#include "engine/core/Object.h"

namespace economy {

// The look of a ball or a slingshot: the root object of its prefab, a template that is cloned
// and never shown itself. The view component the round uses sits on that root; catalogue
// files name the prefab's key, which links the root whatever components it carries.
using BulletViewTemplate = engine::Ref<engine::Object>;
using SlingshotViewTemplate = engine::Ref<engine::Object>;

}  // namespace economy
