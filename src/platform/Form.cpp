#include "Form.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Application.h"
#include "Canvas.h"
#include "Controls.h"
#include "Dispatch.h"
#include "SystemColors.h"

void TClientArea::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Color));
    if (Surface != nullptr) Surface->PaintOnto(painter);
}

TForm::TForm()
    : QWidget(nullptr),
      Visible([this] { return isVisible(); }, [this](const bool &visible) { SetVisible(visible); }),
      Caption([this] { return windowTitle().toStdString(); },
              [this](const std::string &caption) { setWindowTitle(QString::fromStdString(caption)); }),
      Color([this] { return client_->Color; },
            [this](const TColor &color) {
                client_->Color = color;
                client_->update();
            }),
      client_(new TClientArea(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
    setFont(TCanvas::WindowFont());
    setAttribute(Qt::WA_QuitOnClose, false);
}

TForm::~TForm() = default;

void TForm::SetClientSize(int width, int height, bool fixed) {
    if (fixed) {
        client_->setFixedSize(width, height);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        client_->setMinimumSize(0, 0);
        resize(width, height + (menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0));
    }
}

void TForm::SetBorder(TBorderStyle style, unsigned borderIcons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Without a system menu the title bar carries no buttons at all.
    if ((borderIcons & biSystemMenu) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style == bsSizeable && (borderIcons & biMinimize) != 0) flags |= Qt::WindowMinimizeButtonHint;
        if (style == bsSizeable && (borderIcons & biMaximize) != 0) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (style == bsDialog) flags |= Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
}

void TForm::SetMainMenu(QMenuBar *menuBar) {
    menuBar_ = menuBar;
    menuBar_->setNativeMenuBar(false);
    layout()->setMenuBar(menuBar_);
}

void TForm::SetSurface(const TCanvas *canvas) {
    client_->Surface = canvas;
    client_->update();
}

void TForm::Close() {
    if (Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
    else
        Visible = false;
}

void TForm::SetVisible(bool visible) {
    if (visible == isVisible()) return;
    if (!visible) {
        hide();
        return;
    }
    const bool centre = Position == poScreenCenter;
    if (centre) CentreOnScreen();
    show();
    if (centre) {
        CentreOnScreen();      // again, now that the frame is known
        Position = poDesigned; // later showings keep the place it was left at
    }
    activateWindow();
}

void TForm::CentreOnScreen() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    ensurePolished();
    adjustSize();
    const QSize outer = frameGeometry().size();
    const QRect area = screen->geometry();
    move(std::max(0, (area.width() - outer.width()) / 2), std::max(0, (area.height() - outer.height()) / 2));
}

void TForm::Invoke(const std::function<void()> &handler) {
    Dispatch(handler);
    client_->update();
}

void TForm::OnEvent(QObject *sender, std::function<void()> handler) {
    auto run = [this, handler = std::move(handler)] { Invoke(handler); };
    if (auto *radio = qobject_cast<QRadioButton *>(sender))
        connect(radio, &QRadioButton::toggled, this, [run](bool checked) {
            if (checked) run();
        });
    else if (auto *button = qobject_cast<QAbstractButton *>(sender))
        connect(button, &QAbstractButton::clicked, this, run);
    else if (auto *action = qobject_cast<QAction *>(sender))
        connect(action, &QAction::triggered, this, run);
}

void TForm::closeEvent(QCloseEvent *event) {
    // The window decides itself what a close request means; Close hides it
    // where that is the answer.
    event->ignore();
    Invoke([this] { CloseRequest(); });
}

void TForm::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && DefaultButton != nullptr &&
        DefaultButton->isVisible() && DefaultButton->isEnabled()) {
        DefaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
