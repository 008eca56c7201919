/*
 * Hands the core types to the engine's type registry, each under a fixed string and as one of
 * three kinds: component, asset or struct. Reflector looks a runtime type up in that registry when
 * it has no cached field list for it, so injecting an object by its runtime type can depend on the
 * type being registered.
 */
#include "core/CoreTypes.h"

#include "core/container/MonoInstaller.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SOInstaller.h"
#include "core/container/SceneContainer.h"
#include "core/variables/CommandList.h"
#include "core/variables/CompositeCommandList.h"
#include "core/variables/ContainerCommandList.h"
#include "core/variables/GameEvent.h"
#include "core/variables/References.h"
#include "core/variables/RunitmeList.h"
#include "core/variables/TransformReferencer.h"
#include "core/variables/Variables.h"
#include "engine/reflect/TypeRegistry.h"

namespace core {

void RegisterCoreTypes(engine::TypeRegistry& r) {
  r.Component<MonoContainer>("MonoContainer");
  r.Component<ProjectContainer>("ProjectContainer");
  r.Component<SceneContainer>("SceneContainer");
  r.Component<MonoInstaller>("MonoInstaller");
  r.Asset<SOInstaller>("SOInstaller");

  r.Asset<BoolVariable>("BoolVariable");
  r.Asset<IntVariable>("IntVariable");
  r.Asset<FloatVariable>("FloatVariable");
  r.Asset<StringVariable>("StringVariable");
  r.Asset<ColorVariable>("ColorVariable");
  r.Asset<TransformVariable>("TransformVariable");
  r.Struct<BoolReference>("BoolReference");
  r.Struct<IntReference>("IntReference");
  r.Struct<FloatReference>("FloatReference");
  r.Struct<StringReference>("StringReference");
  r.Struct<ColorReference>("ColorReference");
  r.Struct<TransformReference>("TransformReference");

  r.Struct<CommandList>("CommandList");
  r.Struct<ContainerCommandList>("ContainerCommandList");
  r.Struct<CompositeCommandList>("CompositeCommandList");
  r.Asset<GameEvent>("GameEvent");
  // The string repeats the class's own spelling. Being a literal, it does not follow when the
  // class is renamed.
  r.Asset<RunitmeList>("RunitmeList");
  r.Component<TransformReferencer>("TransformReferencer");
}

}  // namespace core
