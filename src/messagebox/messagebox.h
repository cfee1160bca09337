#pragma once

// The one way Velvane's windows show a message box. Their texts often carry what the user chose
// or typed: a path, a file name, a chord name. QMessageBox left to itself guesses whether a text
// is markup, and a folder named "<u>x</u>" would come out underlined with its tags gone; here the
// text is always shown exactly as written (Qt::PlainText). Windows pass the owner, the texts and
// the buttons, and get back the button the user chose.

#include <QMessageBox>

QMessageBox::StandardButton
showMessage(QWidget *owner, QMessageBox::Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
