#pragma once

namespace bridge {

// A countdown in seconds of scaled time; the entity dies when it reaches zero.
struct DestroyTag {
  float DestroyTime = 0;
};

}  // namespace bridge
