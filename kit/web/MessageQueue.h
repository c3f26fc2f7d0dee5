#pragma once

#include "kit/PlatformTypes.h"

// The kit's message queue on the page. The page's listeners post into it
// (quandrel_post, called from JavaScript); the message loop and every modal
// loop take from it on the one wasm stack that main started, and wait with
// Asyncify while it is empty.
class MessageQueue {
public:
    // Takes and delivers messages until `done` is true. An exception that
    // leaves the delivery, outside any handler, is reported as a handler's
    // is, and the loop runs on.
    static void RunUntil(const bool& done);
    static void Post(int window, UINT message, WPARAM wParam, LPARAM lParam);
    // What reports an exception, set by the application.
    static void SetReporter(void (*reportException)());
};
