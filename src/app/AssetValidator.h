#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Loads every asset file under `root` (each *.json by its key), copies every prefab and scene
// tree under an inactive holder, checks that every level of every funnel loads as a prefab and
// that every WAV file is read by a clip asset.
// Appends one line per problem, "<file> at <json path>: <problem>" where the loader gives a
// path, else "<file>: <problem>", sorted. Returns how many asset files (*.json) it checked.
//
// Uses the running Runtime if there is one, else makes its own. Points the asset database at
// `root` for the walk and restores the previous root afterwards; the cache starts and ends
// empty, so call it where no loaded asset is in use.
int ValidateAssets(const std::filesystem::path& root, std::vector<std::string>& problems);

// The tool: validates `args[0]` (or the asset database's root), prints each problem and a
// summary "validate: N assets, M problems" and returns the exit code, 1 if any problem.
int RunValidator(const std::vector<std::string>& args);

}  // namespace app
