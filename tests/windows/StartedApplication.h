// The application as the entry starts it, for one test: the four windows
// created in order, message boxes recorded instead of shown.
#pragma once

#include <QApplication>
#include <QImage>

#include "Application.h"
#include "MessageBoxRecorder.h"
#include "Project.h"
#include "Unit1.h"
#include "kousin.h"
#include "pnUnit1.h"
#include "pnUnit2.h"

struct TStartedApplication {
    TStartedApplication() {
        Application.Initialize();
        CreateForms();
    }
    TMessageBoxRecorder Recorder; // outlives the windows
    TApplication Application;
};

// The client area of a window as it shows on the screen.
inline QImage ClientPixels(TForm &form) {
    return form.ClientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Makes the window the active one at once, as a click on it would, so that
// its Alt shortcuts apply.
inline void Activate(TForm &form) {
    form.Visible = true;
    QApplication::setActiveWindow(&form);
}
