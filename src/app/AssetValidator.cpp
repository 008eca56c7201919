/*
 * Checks an asset folder by really loading it and collecting what the engine logs on the way. The
 * folder is listed and split by extension, the JSON files are put in dependency order, and each is
 * loaded and, if it holds a tree, copied while a log capture is open. Captured lines pass through
 * one list that drops repeats, then the WAV files are compared with the clips now in the cache.
 * The walk swaps the runtime's asset cache for its own, so that swap has to come before the first
 * load and be undone after the last check.
 */
#include "app/AssetValidator.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "app/AppTypes.h"
#include "engine/assets/AssetBuild.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/levels/LevelList.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Keys are paths relative to the root. The extension match is case-sensitive, so a file ending in
// .JSON lands in Other and is reported.
struct AssetFiles {
  std::vector<std::string> Json;
  std::vector<std::string> Wav;
  std::vector<std::string> Other;
};

// A root that cannot be opened gives one problem and empty lists, so the later steps simply have
// nothing to walk.
AssetFiles CollectFiles(const fs::path& root, std::vector<std::string>& problems) {
  AssetFiles files;
  std::error_code ec;
  fs::recursive_directory_iterator it(root, ec), end;
  if (ec) {
    problems.push_back(root.string() + ": expected an asset folder (" + ec.message() + ")");
    return files;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file()) continue;
    // The generic form uses forward slashes on every platform: under root "assets", the file
    // assets/scenes/a.json gets the key "scenes/a.json".
    std::string key = fs::relative(it->path(), root).generic_string();
    std::string ext = it->path().extension().string();
    if (ext == ".json")
      files.Json.push_back(std::move(key));
    else if (ext == ".wav")
      files.Wav.push_back(std::move(key));
    else
      files.Other.push_back(std::move(key));
  }
  // Directory iteration has no defined order; sorting makes the load order repeatable.
  for (auto* list : {&files.Json, &files.Wav, &files.Other}) std::sort(list->begin(), list->end());
  return files;
}

// Dependencies before the files naming them, so a line a dependency logs while it loads
// (a clip whose WAV cannot be read, say) is reported against that dependency. Keys are found
// the way the background loader finds them.
class LoadOrder {
 public:
  LoadOrder(const fs::path& root, const std::vector<std::string>& keys)
      : _root(root), _known(keys.begin(), keys.end()) {
    for (const std::string& key : keys) Visit(key);
  }
  const std::vector<std::string>& Keys() const { return _order; }

 private:
  // Depth first, adding a key after the keys it names. Marking it visited before descending ends
  // cycles: if a names b and b names a, visiting a gives the order b, a. Names outside the listed
  // files are passed over, and a file that does not parse still joins the order, so its load gets
  // reported.
  void Visit(const std::string& key) {
    if (!_known.contains(key) || !_visited.insert(key).second) return;
    engine::detail::ParsedFile file = engine::detail::ReadAssetFile(_root, key);
    std::vector<std::string> named;
    if (file.Doc) engine::detail::CollectAssetKeys(*file.Doc, named);
    for (const std::string& dependency : named) Visit(dependency);
    _order.push_back(key);
  }

  fs::path _root;
  std::set<std::string> _known;
  std::set<std::string> _visited;
  std::vector<std::string> _order;
};

// Turns the warnings and errors logged while `key` was checked into problem lines. A failed
// dependency is logged again by every file that names it, so repeats are dropped.
class ProblemList {
 public:
  explicit ProblemList(std::vector<std::string>& out) : _out(out) {}

  // While a.json is checked, "Asset load failed: b.json at /x: bad (loading a.json)" becomes
  // "b.json at /x: bad". Without the cut, the suffix would make the same failure look new for each
  // file that hits it.
  void Take(const std::string& key, const engine::LogCapture& log) {
    static const std::string kLoadFailed = "Asset load failed: ";
    for (const engine::LogLine& line : log.Lines()) {
      if (line.Level == engine::LogLevel::Info) continue;
      std::string text = line.Text;
      if (text.starts_with(kLoadFailed)) {
        text.erase(0, kLoadFailed.size());
        const std::string loading = " (loading " + key + ")";
        if (text.ends_with(loading)) text.erase(text.size() - loading.size());
      } else {
        text = key + ": " + text;
      }
      Add(std::move(text));
    }
  }

  void Add(std::string text) {
    if (_seen.insert(text).second) _out.push_back(std::move(text));
  }

 private:
  std::vector<std::string>& _out;
  std::set<std::string> _seen;
};

// Copies made under an inactive holder never wake, so no game code runs; the copy still
// re-points every reference and reports components it cannot copy.
void InstantiateTree(const engine::Asset& asset, engine::Object& holder, ProblemList& problems) {
  // Assets of other kinds have no tree to copy; for them the load itself is the test.
  if (const auto* prefab = dynamic_cast<const engine::Prefab*>(&asset)) {
    if (!engine::Instantiate(*prefab, &holder.GetTransform()))
      problems.Add(asset.Key() + " at /: expected a prefab with a root object");
  } else if (const auto* scene = dynamic_cast<const engine::SceneAsset*>(&asset)) {
    engine::detail::CloneTrees(scene->Roots(), nullptr, &holder);
  }
}

// Levels are named by key, not loaded with their funnel: without this a missing or broken
// level would show only when a player reached it.
void CheckFunnelLevels(const game::LevelList& funnel, ProblemList& problems) {
  for (std::size_t i = 0; i < funnel.Levels().size(); ++i) {
    const std::string& key = funnel.Levels()[i];
    // A fresh capture per level ties the logged lines to that level's key. A failure then yields
    // both the loader's reasons and a line pointing at the funnel entry, such as /_levels/2.
    engine::LogCapture log;
    auto level = engine::AssetDatabase::Load<engine::Prefab>(key);
    if (level && level->Root()) continue;
    problems.Take(key, log);
    problems.Add(funnel.Key() + " at /_levels/" + std::to_string(i) +
                 ": expected a level that loads as a prefab, got \"" + key + "\"");
  }
}

// Relies on the clips the walk left in the cache, so it must run after the loop and before the
// cache is swapped back. Normalising turns a clip path like "a/../b.wav" into "b.wav", which can
// then match a listed key.
void CheckWavFiles(const std::vector<std::string>& wavs, ProblemList& problems) {
  std::set<std::string> read;
  for (const std::string& key : engine::AssetDatabase::LoadedKeys())
    if (auto clip = std::dynamic_pointer_cast<engine::AudioClip>(engine::AssetDatabase::Find(key)))
      read.insert(fs::path(clip->File()).lexically_normal().generic_string());
  for (const std::string& wav : wavs)
    if (!read.contains(wav))
      problems.Add(wav + ": expected a clip asset naming this file, found none");
}

}  // namespace

int ValidateAssets(const fs::path& root, std::vector<std::string>& problems) {
  std::optional<engine::Runtime> ownRuntime;
  if (!engine::Runtime::Current()) ownRuntime.emplace();
  engine::Runtime& runtime = engine::Runtime::Get();
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  // The walk loads into a fresh cache over `root`; a cache the caller had comes back empty.
  const engine::AssetCache* callers = runtime.Find<engine::AssetCache>();
  // Whether there was a cache, and its root, are noted before Replace, because the callers pointer
  // must not be used after it.
  const bool hadCache = callers != nullptr;
  const fs::path previousRoot = hadCache ? callers->Root : fs::path();
  runtime.Replace<engine::AssetCache>(root);

  // Counts the lines the caller already had; with three present, sorting starts at index 3 and
  // leaves them in place. An index stays valid when the vector grows, where an iterator might not.
  const std::ptrdiff_t firstProblem = std::ssize(problems);
  ProblemList list(problems);
  AssetFiles files = CollectFiles(root, problems);
  {
    engine::Scene scratch(-1, "validate");
    engine::Object* holder = engine::Object::Create("validate", &scratch);
    // Has to come before the first copy is made under the holder.
    holder->SetActive(false);
    const LoadOrder order(root, files.Json);
    for (const std::string& key : order.Keys()) {
      std::shared_ptr<engine::Asset> asset;
      {
        engine::LogCapture log;
        asset = engine::AssetDatabase::LoadAsset(key);
        // A null asset adds nothing here, as its failure comes from the log. Copying inside the
        // capture files the copy's own complaints under the same key.
        if (asset) InstantiateTree(*asset, *holder, list);
        list.Take(key, log);
      }
      if (const auto* funnel = dynamic_cast<const game::LevelList*>(asset.get()))
        CheckFunnelLevels(*funnel, list);
    }
    CheckWavFiles(files.Wav, list);
  }
  for (const std::string& key : files.Other)
    list.Add(key + ": expected an asset file (.json) or a WAV file a clip names");

  // Leaves the runtime as it was found: with an empty cache over the old root, or with none.
  if (hadCache)
    runtime.Replace<engine::AssetCache>(previousRoot);
  else
    runtime.Remove<engine::AssetCache>();
  std::sort(problems.begin() + firstProblem, problems.end());
  // Files that failed to load are counted too.
  return static_cast<int>(files.Json.size());
}

// Exit code 2 means bad usage, which includes any first argument starting with a dash. A folder
// that cannot be opened prints its one problem, reports 0 assets and returns 1.
int RunValidator(const std::vector<std::string>& args) {
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("-"))) {
    std::fputs("usage: ztr-validate [asset folder]\n", stderr);
    return 2;
  }
  const fs::path root = args.empty() ? engine::AssetCache::DefaultRoot() : fs::path(args[0]);
  std::vector<std::string> problems;
  const int assets = ValidateAssets(root, problems);
  for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
  std::printf("validate: %d assets, %zu problems\n", assets, problems.size());
  return problems.empty() ? 0 : 1;
}

}  // namespace app
