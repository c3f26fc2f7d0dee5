/*
 * Holds one function for the whole process: Set replaces it, and Run calls it unless it is empty.
 */
#include "kit/win32/SessionEnd.h"

#include <utility>

namespace {

std::function<void()>& EndDialogs() {
    static std::function<void()> endDialogs;
    return endDialogs;
}

} // namespace

void SessionEnd::Set(std::function<void()> endDialogs) { EndDialogs() = std::move(endDialogs); }

void SessionEnd::Run() {
    if (EndDialogs())
        EndDialogs()();
}
