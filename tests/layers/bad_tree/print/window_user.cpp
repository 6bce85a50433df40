// A drawing-library file that reaches into the windows and the command line: the check must
// refuse both; Qt Gui itself is allowed here.
#include <QPainter>
#include <QWidget>
#include "cli/cli_context.h"
