// The program icon: a yellow sticky note with a red pin, 32 by 32 pixels in the 16 colours of the
// classic palette. The bar carries it, the task bar shows it, the about box will show it.
#pragma once

#include <QIcon>
#include <QImage>

namespace platform {

QImage ProgramIconImage();
QIcon ProgramIcon();

}  // namespace platform
