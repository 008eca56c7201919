#pragma once

#include "core/variables/ICommand.h"
#include "engine/assets/Asset.h"

namespace core {

// A command authored as an asset.
class ASOCommand : public engine::Asset, public virtual ICommand {};

}  // namespace core
