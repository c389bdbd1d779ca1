#include "Controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPixmap>

TButton::TButton(QWidget *parent) : TControl(parent) {
    setAutoDefault(false);
}

bool TButton::event(QEvent *event) {
    // Qt animates a mnemonic press before it clicks; the windows act on it at
    // once, as on a mouse click.
    if (event->type() == QEvent::Shortcut) {
        setFocus(Qt::ShortcutFocusReason);
        click();
        return true;
    }
    return TControl::event(event);
}

void TButton::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    TControl::keyPressEvent(event);
}

TEdit::TEdit(QWidget *parent) : TControl(parent) {
    setFont(FieldFont());
}

QFont TEdit::FieldFont() {
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic")});
    font.setPixelSize(10);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TRadioButton::TRadioButton(QWidget *parent) : TControl(parent) {
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus); });
}

TPanel::TPanel(QWidget *parent) : TControl(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::SetDoubleBevel() {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
    setMidLineWidth(0);
}

TMemo::TMemo(QWidget *parent) : TControl(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void TMemo::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    if (readOnly) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

TImage::TImage(QWidget *parent) : TControl(parent) {
    setScaledContents(true);
}

void TImage::SetPicture(const QString &resource) {
    setPixmap(QPixmap(resource));
}
