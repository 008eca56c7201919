#pragma once

// The entity-component-system library: what other folders may use.
#include "ecs/EcsError.h"
#include "ecs/Entity.h"
#include "ecs/Filter.h"
#include "ecs/FilterView.h"
#include "ecs/Inject.h"
#include "ecs/Pool.h"
#include "ecs/Report.h"
#include "ecs/System.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
