#pragma once

#include "kit/MessageMap.h"

// The root of everything that takes messages: finds a message's handler in
// the class's message map and its bases' maps, and calls it.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Calls the handler for the message, if the maps have one. Returns true
    // and sets `result` when a handler ran.
    bool DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // WM_COMMAND for one command id and notification code.
    virtual bool OnCmdMsg(UINT id, UINT notification);
};
