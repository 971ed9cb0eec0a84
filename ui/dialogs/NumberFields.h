#pragma once
// The number fields live in ui/widgets, where the declaration windows reach
// them too; the register dialogs may still include them from here.

#include "ui/widgets/NumberFields.h"
