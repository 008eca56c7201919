/*
 * Keeps a list of ids in shuffled order with an index of the last one handed out.
 */
#include "game/scenery/RandomIDShuffle.h"

#include <utility>

#include "engine/core/Random.h"

namespace game {

RandomIDShuffle::RandomIDShuffle(int amount) {
  for (int i = 0; i < amount; ++i) IDS.push_back(i);
  Shuffle();
}

RandomIDShuffle::RandomIDShuffle(std::vector<int> ids) : IDS(std::move(ids)) {
  Shuffle();
}

void RandomIDShuffle::Shuffle() {
  const int count = static_cast<int>(IDS.size());
  for (int i = 0; i < count; ++i) std::swap(IDS[i], IDS[engine::Random::Range(0, count)]);
  Current = 0;
}

int RandomIDShuffle::Next() {
  if (IDS.empty()) return 0;
  // With three ids, indices 1 and 2 follow 0; at 2 the test fails, so the list is reshuffled and
  // restarts at IDS[0].
  if (Current < static_cast<int>(IDS.size()) - 1) return IDS[++Current];
  Shuffle();
  return IDS[0];
}

}  // namespace game
