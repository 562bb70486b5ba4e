// What screen readers and other assistive tools see of the program's own controls (Qt serves them
// over AT-SPI on Linux): the self-sizing labels as text labels that read their text, and the names
// a control table gives.
#pragma once

#include <QString>

namespace forms {

// Installs the accessible views of the program's own widget classes, once per process.
void InstallAccessibleFactories();

// A caption as a screen reader says it: the access-key marks removed ("&&" stays one "&").
QString WithoutAccessKeys(const QString& caption);

}  // namespace forms
