/*
 * Registers the prop behaviours and the clip events that some of them answer. RegisterPropsTypes
 * adds the types to the registry it is given, while RegisterEvents adds its handlers through calls
 * that take no registry. One lookup guards both, so a second call with the same registry does
 * nothing.
 */
#include "props/PropsTypes.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/reflect/TypeRegistry.h"
#include "props/AppProps.h"
#include "props/BallEvents.h"
#include "props/DummyPath.h"
#include "props/DummyWalk.h"
#include "props/FixedTransform.h"
#include "props/PathMover.h"
#include "props/PlayableDirectorController.h"
#include "props/Rotator.h"
#include "props/SinAnimation.h"

namespace props {

namespace {

// The strings are the names that clips and Call actions send, so they must match the authored
// content; renaming a C++ method only needs its lambda updated. Each handler passes on just the
// parameter its method takes, if it takes one.
void RegisterEvents() {
  using engine::AnimationEvent;
  engine::AnimationEvents::Register<EventRedirector>(
      "Event", [](EventRedirector& r, const AnimationEvent& e) { r.Event(e.IntParameter); });
  engine::AnimationEvents::Register<OnBallTriggerEnter>(
      "Fire", [](OnBallTriggerEnter& t, const AnimationEvent&) { t.Fire(); });
  // Any nonzero int switches the rotator on, so 1 and -1 do the same and 0 stops it.
  engine::AnimationEvents::Register<Rotator>(
      "Toggle", [](Rotator& r, const AnimationEvent& e) { r.Toggle(e.IntParameter != 0); });
  engine::AnimationEvents::Register<PlayableDirectorController>(
      "Resume", [](PlayableDirectorController& c, const AnimationEvent&) { c.Resume(); });
  engine::AnimationEvents::Register<DisableColliderDelay>(
      "Init", [](DisableColliderDelay& c, const AnimationEvent& e) { c.Init(e.FloatParameter); });
}

}  // namespace

void RegisterPropsTypes(engine::TypeRegistry& r) {
  // The clip events would otherwise answer once per registration.
  if (r.Find<DummyPath>()) return;
  r.Struct<EventAction>("EventAction");
  // The guard above looks for this type, so it has to stay registered here for repeated calls to
  // be noticed.
  r.Component<DummyPath>("DummyPath");
  r.Component<DummyWalk>("DummyWalk");
  r.Component<PathMover>("PathMover");
  r.Component<Mover>("Mover");
  r.Component<Rotator>("Rotator");
  r.Component<Rotate>("Rotate");
  r.Component<GlowRotation>("GlowRotation");
  r.Component<SinAnimation>("SinAnimation");
  r.Component<FixedTransform>("FixedTransform");
  r.Component<PlayableDirectorController>("PlayableDirectorController");
  r.Component<DisableColliderDelay>("DisableColliderDelay");
  r.Component<OnBallCollision>("OnBallCollision");
  r.Component<OnBallTriggerEnter>("OnBallTriggerEnter");
  r.Component<EventRedirector>("EventRedirector");
  r.Component<UnparentOnCollision>("UnparentOnCollision");
  r.Component<SetTargetFPS>("SetTargetFPS");
  r.Component<VersionText>("VersionText");
  RegisterEvents();
}

}  // namespace props
