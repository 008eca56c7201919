/*
 * Names the kinds of content a chest entry can hold.
 */
#pragma once

#include <cstdint>

namespace economy {

enum class RewardType : std::int32_t { Gold = 0, Slingshot = 1, Ball = 2 };

}  // namespace economy
