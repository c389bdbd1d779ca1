#include "MessageBox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <QString>
#include <algorithm>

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

std::unique_ptr<QDialog> NewMessageDialog(const TMessageBox &box) {
    auto dialog = std::make_unique<QDialog>(box.Owner);
    dialog->setWindowTitle(QString::fromStdString(box.Caption));
    dialog->setWindowModality(box.Owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);

    auto *text = new QLabel(Breakable(QString::fromStdString(box.Text)), dialog.get());
    text->setObjectName(QStringLiteral("MessageText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as the text needs, up to the limit; then as high as it needs.
    const int oneLine = text->fontMetrics().horizontalAdvance(QString::fromStdString(box.Text)) + 1;
    text->setFixedWidth(std::min(oneLine, MessageWidthLimit));
    text->setMinimumHeight(text->heightForWidth(text->width()));

    auto *ok = new QPushButton(QStringLiteral("OK"), dialog.get());
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);

    auto *row = new QHBoxLayout;
    if (box.Icon == TMessageIcon::Error) {
        auto *icon = new QLabel(dialog.get());
        icon->setPixmap(dialog->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
    }
    row->addWidget(text, 1);
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
