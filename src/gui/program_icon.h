#pragma once
// The program's icon, the same pictures the desktop registration installs.

#include <QIcon>

QIcon ProgramIcon();
