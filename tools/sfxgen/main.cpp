// Writes the game's sound effects: a WAV file and a clip asset for each.
//
//   sfxgen [--out DIR]      DIR defaults to assets/sounds
//   sfxgen --check DIR      exits 1 when a file in DIR differs from what would be written
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Sounds.h"

namespace {

// The path inside the asset stays under sounds/ whatever directory is being written.
std::string ClipAsset(const std::string& name) {
  return "{ \"kind\": \"clip\", \"file\": \"sounds/" + name + ".wav\" }\n";
}

// A file that cannot be opened reads as empty, so a missing file counts as different in check
// mode.
std::vector<char> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Write(const std::filesystem::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed open also ends up here as false, because writing to such a stream keeps it failed.
  return static_cast<bool>(out);
}

bool Same(const std::filesystem::path& path, const void* data, size_t size) {
  auto existing = ReadAll(path);
  // Sizes are compared first, so memcmp never reads past the shorter buffer.
  return existing.size() == size && std::memcmp(existing.data(), data, size) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = "assets/sounds";
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    // An option without a directory after it falls through to the usage message. When options
    // repeat, the last one decides both mode and directory.
    if ((!std::strcmp(argv[i], "--out") || !std::strcmp(argv[i], "--check")) && i + 1 < argc) {
      check = !std::strcmp(argv[i], "--check");
      dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: sfxgen [--out DIR | --check DIR]\n");
      return 2;
    }
  }
  // Check mode creates nothing on disk.
  if (!check) std::filesystem::create_directories(dir);
  int problems = 0;
  for (const sfxgen::Sound& sound : sfxgen::MakeAll()) {
    const auto wav = engine::EncodeWav(sound.Pcm);
    const std::string clip = ClipAsset(sound.Name);
    const auto wavPath = dir / (sound.Name + ".wav");
    const auto clipPath = dir / (sound.Name + ".json");
    bool ok =
        check ? Same(wavPath, wav.data(), wav.size()) && Same(clipPath, clip.data(), clip.size())
              : Write(wavPath, wav.data(), wav.size()) && Write(clipPath, clip.data(), clip.size());
    // The loop goes on after a problem, so one run reports each affected sound; a bad WAV and a
    // bad clip of one sound count once.
    if (!ok) {
      std::fprintf(stderr, "%s: %s\n", sound.Name.c_str(), check ? "differs" : "cannot be written");
      ++problems;
    } else if (!check) {
      std::printf("%s  %.2f s  %zu bytes\n", wavPath.string().c_str(), sound.Pcm.Seconds(),
                  wav.size());
    }
  }
  return problems == 0 ? 0 : 1;
}
