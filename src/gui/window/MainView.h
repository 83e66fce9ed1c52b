#pragma once

// The controllers' main editor view as the window and the GUI manager know it.
#include "gui/main/MainComponent.h"

using MainView = MainComponent;
