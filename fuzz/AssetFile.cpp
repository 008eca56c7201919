// Reads any text as an asset file among the shipped assets (which it may name) and copies the
// prefab or scene it makes under an inactive holder, as the validator does: no file may crash
// the loader, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/AppTypes.h"
#include "engine/assets/AssetBuild.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

constexpr const char* kKey = "fuzz/input.json";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  return 0;
}

// A runtime per input, over the shipped assets, so no input sees another's cache.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Runtime runtime;
  runtime.Add<engine::AssetCache>();
  engine::LogCapture quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::detail::ParsedFiles files;
  files.emplace(kKey, engine::detail::ParseAssetText(text));
  {
    engine::Scene scratch(-1, "fuzz");
    engine::Object* holder = engine::Object::Create("fuzz", &scratch);
    holder->SetActive(false);
    if (auto asset = engine::detail::LoadTopLevel(kKey, {}, &files)) {
      if (const auto* prefab = dynamic_cast<const engine::Prefab*>(asset.get()))
        engine::Instantiate(*prefab, &holder->GetTransform());
      else if (const auto* scene = dynamic_cast<const engine::SceneAsset*>(asset.get()))
        engine::detail::CloneTrees(scene->Roots(), nullptr, holder);
    }
  }
  return 0;
}
