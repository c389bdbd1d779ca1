// The message dispatch of the windows: every handler runs through Dispatch.
//
// A failure raised inside a handler ends that handler where it is raised:
// nothing it did before is undone, and the application's exception report
// shows the message (TApplication::ShowException). No C++ exception ever
// leaves Dispatch, so none crosses Qt's event loop.
#pragma once

#include <functional>

void Dispatch(const std::function<void()> &handler) noexcept;
