#pragma once

#include "core/app/ActionManager.h"
#include "core/app/FileManager.h"
#include "core/app/MenuBarManager.h"
