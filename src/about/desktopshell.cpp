/*
 * Anchors the interface's vtable: the destructor is its only non-pure virtual.
 */
#include "desktopshell.h"

DesktopShell::~DesktopShell() = default;
