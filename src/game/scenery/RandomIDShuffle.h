#pragma once

#include <vector>

namespace game {

// Hands out ids in a shuffled order and reshuffles at the end of each pass, so every id shows
// once per pass.
class RandomIDShuffle {
 public:
  explicit RandomIDShuffle(int amount);
  explicit RandomIDShuffle(std::vector<int> ids);

  void Shuffle();
  // The next id of the pass; 0 when there are no ids.
  int Next();

  std::vector<int> IDS;
  int Current = 0;
};

}  // namespace game
