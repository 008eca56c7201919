/*
 * Keeps one program-wide list of enabled locations in the order they were enabled, so the current
 * one is simply the last entry.
 */
#include "game/scenery/Location.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

std::vector<Location*>& LiveLocations() {
  static std::vector<Location*> enabled;
  return enabled;
}

}  // namespace

Location::~Location() {
  Leave();
}

void Location::OnEnable() {
  // Leaving first keeps a location in the list at most once; enabling it again moves it to the
  // back.
  Leave();
  LiveLocations().push_back(this);
}

void Location::OnDisable() {
  Leave();
}

Location* Location::Current() {
  return LiveLocations().empty() ? nullptr : LiveLocations().back();
}

void Location::Leave() {
  auto& enabled = LiveLocations();
  enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

}  // namespace game
