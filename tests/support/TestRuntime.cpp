/*
 * Builds the engine runtime that tests run in, registering the asset types before it adds the
 * services.
 */
#include "support/TestRuntime.h"

#include "engine/anim/AnimationUpdater.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweener.h"
#include "support/TestSupport.h"

namespace testsupport {

TestRuntime::TestRuntime(const TestRuntimeOptions& options) : engine::Runtime(options.Runtime) {
  engine::RegisterAssetTypes(engine::TypeRegistry::Instance());
  // Without a chosen root the source tree's assets are used; ScreensWorld, for one, passes its
  // fixture folder instead.
  Add<engine::AssetCache>(options.Assets.empty() ? SourceDir() / "assets" : options.Assets);
  Add<engine::AssetWorker>();
  Add<engine::TweenPool>();
  Add<engine::AnimationUpdater>();
}

}  // namespace testsupport
