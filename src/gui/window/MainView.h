#pragma once

// The controllers' main editor view as the window and the GUI manager know it.
// Until the real view lands this is the placeholder of this folder.
#include "gui/window/MainViewPlaceholder.h"

using MainView = MainViewPlaceholder;
