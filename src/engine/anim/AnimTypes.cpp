/*
 * Registers the animation types with the type registry under the names that content uses. Structs,
 * assets and components each go through their own call, grouped into clips, animators and
 * timelines. Nothing is kept here; all the results live in the registry passed in.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& r) {
  r.Struct<Keyframe>("Keyframe");
  r.Struct<AnimationCurve>("AnimationCurve");
  r.Struct<AnimationEvent>("AnimationEvent");
  // The second string is the kind that asset files state, so it has to stay in step with existing
  // content.
  r.Asset<AnimationClip>("AnimationClip", "animation");

  r.Struct<AnimatorParameter>("AnimatorParameter");
  r.Struct<AnimatorCondition>("AnimatorCondition");
  r.Struct<AnimatorTransition>("AnimatorTransition");
  r.Struct<AnimatorState>("AnimatorState");
  r.Struct<AnimatorLayer>("AnimatorLayer");
  r.Asset<AnimatorController>("AnimatorController", "animator");
  r.Component<Animator>("Animator");

  r.Struct<TimelineRange>("TimelineRange");
  r.Struct<TimelineTrack>("TimelineTrack");
  r.Asset<TimelineAsset>("TimelineAsset", "timeline");
  r.Struct<TimelineBinding>("TimelineBinding");
  r.Component<TimelinePlayer>("TimelinePlayer");
}

}  // namespace engine
