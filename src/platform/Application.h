// The application object: creates the windows, runs the message loop, ends
// the run and shows the exception report.
//
// One TApplication exists while the program runs, reachable as `Application`.
// It works on the QApplication that the entry (or a test) created before it.
// The windows it creates live until it is destroyed, which destroys them in
// the reverse order of creation and empties their global pointers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Exception;
class QWidget;
class TForm;

class TApplication {
  public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Prepares the run: the application icon (the resource "MAINICON", where
    // the program carries one) and no implicit end when the last window is
    // hidden, since windows are only ever hidden; Qt's own texts in the
    // active window's language (QtTranslations.h).
    void Initialize();

    // Creates a window of class T, stores it in `reference` and keeps it
    // until the end of the run. The first window created is the main window.
    // When the constructor fails, `reference` stays empty and the failure
    // propagates.
    template <class T> void CreateForm(T *&reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form), [&reference] { reference = nullptr; });
    }

    // A window that is not one of the start-up forms (a plain Qt window),
    // created on its first use: creates it into `reference` unless it exists,
    // and keeps it until the end of the run like the forms. Returns it.
    template <class T> T &CreateWindowOnce(T *&reference) {
        if (reference == nullptr) {
            auto window = std::make_unique<T>();
            reference = window.get();
            Keep(std::move(window), [&reference] { reference = nullptr; });
        }
        return *reference;
    }

    // Shows the main window and processes messages until Terminate.
    void Run();
    // Ends the run: the loop returns once the current handler has finished.
    // Also ends a Run not yet started.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The exception report: the message with the period rule, the title as
    // caption, the error icon, one OK button, modal to the application.
    void ShowException(const Exception &error) const;

    // The executable's file name, cut before its first ".", every character
    // after the first in lower case.
    std::string Title() const;

    TForm *MainForm() const { return mainForm_; }

  private:
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> forget);
    void Keep(std::unique_ptr<QWidget> window, std::function<void()> forget);

    struct TOwnedForm {
        std::unique_ptr<QWidget> Form;
        std::function<void()> Forget; // empties the global pointer
    };
    std::vector<TOwnedForm> forms_;
    TForm *mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication *Application;

// The title rule, on a path: "/opt/bin/DiodeLab.Bin" gives "Diodelab".
std::string ApplicationTitleFromPath(std::string_view path);

// The executable's file name as it was started, extension included (the
// caption of the square root's domain-error box).
std::string ExecutableFileName();

// The exception report for a message; works with or without an Application.
void ShowExceptionReport(std::string_view message);
