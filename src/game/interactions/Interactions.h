#pragma once

// What a hit does to the level: the level element templates, the hit listeners, the area,
// fall-off, displacement and hit destructors, and the small hit components. What other folders
// may use.
#include "game/interactions/AnimFlipper.h"
#include "game/interactions/AreaOfEffectSystem.h"
#include "game/interactions/DisplacementDestructor.h"
#include "game/interactions/DummyHItDestructor.h"
#include "game/interactions/DummyListeners.h"
#include "game/interactions/FallOffDestructor.h"
#include "game/interactions/FireConfig.h"
#include "game/interactions/HItZoneListener.h"
#include "game/interactions/HitSoundPlayer.h"
#include "game/interactions/HitTypes.h"
#include "game/interactions/HitZoneActivator.h"
#include "game/interactions/LevelObjectTemplate.h"
#include "game/interactions/RagdollComponent.h"
#include "game/interactions/RandomFace.h"
#include "game/interactions/SetPhysicsOnHit.h"
#include "game/interactions/SoundsCollections.h"
#include "game/interactions/SplitBallOnCollision.h"
#include "game/interactions/TargetDummyTemplate.h"
