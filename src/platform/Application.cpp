#include "Application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include "Errors.h"
#include "Form.h"
#include "MessageBox.h"
#include "QtTranslations.h"

TApplication *Application = nullptr;

namespace {
const char *const MainIconResource = ":/MAINICON.xpm";

std::string FileNamePart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
} // namespace

TApplication::TApplication() {
    Application = this;
}

TApplication::~TApplication() {
    // The last created first, as the forms were stacked up.
    while (!forms_.empty()) {
        TOwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.Forget();
        owned.Form.reset();
    }
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (QFile::exists(MainIconResource)) QApplication::setWindowIcon(QIcon(MainIconResource));
    FollowWindowLanguages();
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> forget) {
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back({std::move(form), std::move(forget)});
}

void TApplication::Keep(std::unique_ptr<QWidget> window, std::function<void()> forget) {
    forms_.push_back({std::move(window), std::move(forget)});
}

void TApplication::Run() {
    if (terminated_) return;
    if (mainForm_ != nullptr) mainForm_->Visible = true;
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const Exception &error) const {
    ShowExceptionReport(error.Message());
}

std::string TApplication::Title() const {
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString());
}

std::string ApplicationTitleFromPath(std::string_view path) {
    const QString name = QString::fromStdString(FileNamePart(path));
    const QString stem = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    if (stem.isEmpty()) return {};
    return (stem.left(1) + stem.mid(1).toLower()).toStdString();
}

std::string ExecutableFileName() {
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.isEmpty() ? std::string() : FileNamePart(arguments.first().toStdString());
}

void ShowExceptionReport(std::string_view message) {
    const std::string title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString());
    ShowMessageBox({ExceptionReportText(message), title, TMessageIcon::Error, nullptr});
}
