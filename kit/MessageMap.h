#pragma once

#include "kit/PlatformTypes.h"

#include <span>
#include <vector>

class CCmdTarget;

// One entry of a message map: which message (and, for WM_COMMAND, which
// control and notification) goes to which member function. The handler is
// stored as a pointer to a member of CCmdTarget together with its shape; the
// Map* helpers below build entries from a derived class's members, so the
// compiler checks every handler's signature.
struct MessageMapEntry {
    enum class Shape { Void, SysCommand, QueryDragIcon };
    using VoidHandler = void (CCmdTarget::*)();
    using SysCommandHandler = void (CCmdTarget::*)(UINT, LPARAM);
    using QueryDragIconHandler = HCURSOR (CCmdTarget::*)();

    UINT message;
    UINT notification; // WM_COMMAND only
    UINT id;           // WM_COMMAND only
    Shape shape;
    VoidHandler onVoid = nullptr;
    SysCommandHandler onSysCommand = nullptr;
    QueryDragIconHandler onQueryDragIcon = nullptr;
};

// A class's map: its own entries, then its base class's map.
struct MessageMap {
    const MessageMap* (*base)();
    std::span<const MessageMapEntry> entries;
};

template <typename T> MessageMapEntry MapCommand(UINT id, UINT notification, void (T::*handler)()) {
    MessageMapEntry entry{WM_COMMAND, notification, id, MessageMapEntry::Shape::Void};
    entry.onVoid = static_cast<MessageMapEntry::VoidHandler>(handler);
    return entry;
}

template <typename T> MessageMapEntry MapButtonClicked(UINT id, void (T::*handler)()) {
    return MapCommand(id, BN_CLICKED, handler);
}

template <typename T> MessageMapEntry MapPaint(void (T::*handler)()) {
    MessageMapEntry entry{WM_PAINT, 0, 0, MessageMapEntry::Shape::Void};
    entry.onVoid = static_cast<MessageMapEntry::VoidHandler>(handler);
    return entry;
}

template <typename T> MessageMapEntry MapSysCommand(void (T::*handler)(UINT, LPARAM)) {
    MessageMapEntry entry{WM_SYSCOMMAND, 0, 0, MessageMapEntry::Shape::SysCommand};
    entry.onSysCommand = static_cast<MessageMapEntry::SysCommandHandler>(handler);
    return entry;
}

template <typename T> MessageMapEntry MapQueryDragIcon(HCURSOR (T::*handler)()) {
    MessageMapEntry entry{WM_QUERYDRAGICON, 0, 0, MessageMapEntry::Shape::QueryDragIcon};
    entry.onQueryDragIcon = static_cast<MessageMapEntry::QueryDragIconHandler>(handler);
    return entry;
}

// Declares a class's message map: the static map of the class itself and the
// virtual accessor that dispatch uses.
#define DECLARE_MESSAGE_MAP()                                                                      \
public:                                                                                            \
    static const MessageMap* GetThisMessageMap();                                                  \
    const MessageMap* GetMessageMap() const override;                                              \
                                                                                                   \
private:

// Defines the map of `theClass` with the entries that follow, one a line,
// chained to the map of `baseClass`. Close it with END_MESSAGE_MAP().
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const MessageMap* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using BaseClass = baseClass;                                                               \
        static const std::vector<MessageMapEntry> entries = {

// The entries of a map. Each ends with its own comma, so that a map is a
// list of lines, as the formatter keeps it. The message handlers have their
// fixed names in the map's class.
#define ON_COMMAND(id, handler) MapCommand(id, 0, handler),
#define ON_BN_CLICKED(id, handler) MapButtonClicked(id, handler),
#define ON_WM_SYSCOMMAND() MapSysCommand(&ThisClass::OnSysCommand),
#define ON_WM_PAINT() MapPaint(&ThisClass::OnPaint),
#define ON_WM_QUERYDRAGICON() MapQueryDragIcon(&ThisClass::OnQueryDragIcon),

#define END_MESSAGE_MAP()                                                                          \
    }                                                                                              \
    ;                                                                                              \
    static const MessageMap map{&BaseClass::GetThisMessageMap, entries};                           \
    return &map;                                                                                   \
    }
