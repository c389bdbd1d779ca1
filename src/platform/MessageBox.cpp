#include "MessageBox.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QString>

namespace {

// The text with a zero-width space after every character of a run without
// blanks that is too long for a line, so that the label may break it there.
QString Breakable(const QString &text) {
    constexpr int LongRun = 24;
    QString result;
    int run = 0;
    for (const QChar character : text) {
        run = character.isSpace() ? 0 : run + 1;
        result += character;
        if (run >= LongRun) result += QChar(0x200B);
    }
    return result;
}

void ShowDialog(const TMessageBox &box) {
    NewMessageDialog(box)->exec();
}

TMessageBoxHandler &CurrentHandler() {
    static TMessageBoxHandler handler;
    return handler;
}

} // namespace

std::unique_ptr<QMessageBox> NewMessageDialog(const TMessageBox &box) {
    const auto icon = box.Icon == TMessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    auto dialog = std::make_unique<QMessageBox>(icon, QString::fromStdString(box.Caption),
                                                Breakable(QString::fromStdString(box.Text)), QMessageBox::Ok,
                                                box.Owner);
    dialog->setWindowModality(box.Owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    for (QAbstractButton *button : dialog->buttons()) button->setIcon(QIcon());
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        label->setWordWrap(true);
        label->setMaximumWidth(MessageWidthLimit);
    }
    return dialog;
}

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
