#pragma once

// What the player sees, hears and feels of a hit: the effectors in their round order, the
// pooled particle effects, the camera lean and the detached area effect. What other folders may
// use.
#include "game/effects/BlockDisposalEffector.h"
#include "game/effects/BurnEffector.h"
#include "game/effects/CameraDisplacementConfig.h"
#include "game/effects/CameraDragDisplacementEffector.h"
#include "game/effects/DummyDestroyEffector.h"
#include "game/effects/ElectroEffector.h"
#include "game/effects/FxDelayedDestroier.h"
#include "game/effects/IceEffector.h"
#include "game/effects/ParticlePoolsRunner.h"
#include "game/effects/ParticlesCollection.h"
#include "game/effects/ParticlesPool.h"
#include "game/effects/RoundCompletedParticlesEffector.h"
#include "game/effects/TargetRagdollEffector.h"
