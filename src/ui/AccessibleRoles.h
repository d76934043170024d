#pragma once

class QObject;

// The roles a screen reader is told for the program's own widgets where Qt's default says too
// little: a screen is a window (not an anonymous "filler"), and the announcer's notice is a
// notification, whose showing Orca reads out.
namespace AccessibleRoles {

// Installs the interface factory, once; needs the QApplication.
void install();

// Makes the interface of `object` follow the factory. Qt may have built (and cached) a plain
// widget's interface while `object` was still being constructed, before its own class existed;
// this drops that one. Called at the end of the constructors of the classes the factory serves.
void refresh(QObject* object);

} // namespace AccessibleRoles
