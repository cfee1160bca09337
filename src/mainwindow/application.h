#pragma once

// What every Velvane process sets up before its first window: the application information that
// the About dialog reads (title and version), the program icon, and the interface font.

class QApplication;

void SetUpApplication(QApplication &app);
