// The entry of diodelab. Command-line arguments are not used; the exit code
// is always 0.
#include <QApplication>

#include "Application.h"
#include "Errors.h"
#include "Project.h"

int main(int argc, char *argv[]) {
    QApplication qtApplication(argc, argv);
    TApplication application;
    try {
        Application->Initialize();
        CreateForms();
        Application->Run();
    } catch (const Exception &error) {
        Application->ShowException(error);
    }
    return 0;
}
