// Records every message box instead of showing it, and answers each with OK
// at once, so no test waits on a modal dialog.
#pragma once

#include <vector>

#include "MessageBox.h"

class TMessageBoxRecorder {
  public:
    TMessageBoxRecorder()
        : previous_(SetMessageBoxHandler([this](const TMessageBox &box) { Boxes.push_back(box); })) {}
    ~TMessageBoxRecorder() { SetMessageBoxHandler(std::move(previous_)); }
    TMessageBoxRecorder(const TMessageBoxRecorder &) = delete;
    TMessageBoxRecorder &operator=(const TMessageBoxRecorder &) = delete;

    std::vector<TMessageBox> Boxes;

  private:
    TMessageBoxHandler previous_;
};
