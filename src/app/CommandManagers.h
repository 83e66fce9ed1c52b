#pragma once

#include "app/ActionManager.h"
#include "app/FileManager.h"
#include "app/MenuBarManager.h"
