#pragma once

// What every Velvane process sets up before its first window: the application information that
// the About dialog reads (title and version), the program icon, the interface font, and that
// nothing Qt itself would remember (the file dialog's history) is saved as settings.

class QApplication;

void SetUpApplication(QApplication &app);
