#include "Dispatch.h"

#include <exception>

#include "Application.h"
#include "Errors.h"

void Dispatch(const std::function<void()> &handler) noexcept {
    try {
        handler();
    } catch (const Exception &error) {
        ShowExceptionReport(error.Message());
    } catch (const std::exception &error) {
        // Not one of the calculation failures (out of memory, a broken
        // invariant): reported the same way rather than ending the program.
        ShowExceptionReport(error.what());
    }
}
