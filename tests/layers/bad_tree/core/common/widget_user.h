#pragma once
// A core header that reaches up into the windows: the layer check must refuse it.
#include <QWidget>
#include "shell/main_window.h"
