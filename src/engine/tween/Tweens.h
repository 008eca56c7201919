#pragma once

// The tweening facility: handles, eases, the manager and the shortcuts.
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"
