#pragma once

#include "core/container/IInstaller.h"
#include "engine/core/Behaviour.h"

namespace core {

// An installer that lives on an object of a scene.
class AMonoInstaller : public engine::Behaviour, public IInstaller {};

}  // namespace core
