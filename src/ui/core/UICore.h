#pragma once

// The screen system: what other folders may use.
#include "ui/core/AScreenSwitcher.h"
#include "ui/core/AUIEntity.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/InstantSwitchers.h"
#include "ui/core/MoveScreenSwitch.h"
#include "ui/core/SafeAreaFitter.h"
#include "ui/core/ScreenComponents.h"
#include "ui/core/ScreenIds.h"
#include "ui/core/ScreenSwitchSystem.h"
#include "ui/core/ScreensCollection.h"
#include "ui/core/ShowScreenButton.h"
#include "ui/core/SleepSwithcer.h"
#include "ui/core/UAnimScreenSwitch.h"
#include "ui/core/UICoreSystemsProvider.h"
#include "ui/core/UIEvent.h"
#include "ui/core/WordEventButton.h"
