#include "Controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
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

QRect TGroupBox::CaptionRect() const {
    const QFontMetrics metrics(font());
    constexpr int Left = 8, Padding = 2; // the caption stands clear of the line by 2 pixels each side
    return {Left, 0, metrics.horizontalAdvance(title()) + 2 * Padding, metrics.height()};
}

int TGroupBox::FrameTop() const {
    return QFontMetrics(font()).height() / 2;
}

void TGroupBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Etched: a shadow rectangle with a highlight rectangle one pixel inside
    // and to the right and below it.
    const QRect frame(0, FrameTop(), width() - 1, height() - FrameTop() - 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    const QRect caption = CaptionRect();
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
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
