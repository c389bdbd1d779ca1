#include "MessageBox.h"

#include <QMessageBox>
#include <QString>

namespace {

void ShowDialog(const TMessageBox &box) {
    const auto icon = box.Icon == TMessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox dialog(icon, QString::fromStdString(box.Caption), QString::fromStdString(box.Text),
                       QMessageBox::Ok, box.Owner);
    dialog.setWindowModality(box.Owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.exec();
}

TMessageBoxHandler &CurrentHandler() {
    static TMessageBoxHandler handler;
    return handler;
}

} // namespace

void ShowMessageBox(const TMessageBox &box) {
    if (const TMessageBoxHandler &handler = CurrentHandler())
        handler(box);
    else
        ShowDialog(box);
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
    TMessageBoxHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}
