#pragma once
// NewControl lives in ui/kit, where every window (the updater's too) can
// reach it; the windows of ui/ still include it from here.

#include "ui/kit/NamedControl.h"
