#pragma once

#include "core/container/IInstaller.h"
#include "engine/assets/Asset.h"

namespace core {

// An installer stored as an asset.
class ASOInstaller : public engine::Asset, public IInstaller {};

}  // namespace core
