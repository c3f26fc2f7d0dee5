/*
 * Turns a message into a call of a member function. The search starts at the map GetMessageMap
 * gives for the object's own class and climbs base by base, so a derived class's entry wins over a
 * base's for the same message. The entry's shape then picks the member pointer to call and its
 * arguments.
 */
#include "kit/CCmdTarget.h"

namespace {

bool Matches(const MessageMapEntry& entry, UINT message, WPARAM wParam) {
    if (entry.message != message)
        return false;
    if (message != WM_COMMAND)
        return true;
    // A command packs both into wParam: 0x00000002 is id 2 with notification 0.
    return entry.id == LOWORD(wParam) && entry.notification == HIWORD(wParam);
}

const MessageMapEntry* FindEntry(const MessageMap* map, UINT message, WPARAM wParam) {
    // A map without a base function, like the root's, ends the climb.
    for (; map != nullptr; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry& entry : map->entries)
            if (Matches(entry, message, wParam))
                return &entry;
    }
    return nullptr;
}

} // namespace

const MessageMap* CCmdTarget::GetThisMessageMap() {
    static const MessageMap map{nullptr, {}};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

bool CCmdTarget::DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const MessageMapEntry* entry = FindEntry(GetMessageMap(), message, wParam);
    if (!entry)
        return false;
    // Handlers of the Void and SysCommand shapes return nothing, so their result stays 0.
    result = 0;
    switch (entry->shape) {
    case MessageMapEntry::Shape::Void:
        (this->*entry->onVoid)();
        break;
    case MessageMapEntry::Shape::SysCommand:
        (this->*entry->onSysCommand)(static_cast<UINT>(wParam), lParam);
        break;
    case MessageMapEntry::Shape::QueryDragIcon:
        result = reinterpret_cast<LRESULT>((this->*entry->onQueryDragIcon)());
        break;
    }
    return true;
}

bool CCmdTarget::OnCmdMsg(UINT id, UINT notification) {
    LRESULT ignored = 0;
    return DispatchToMap(
        WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(notification)), 0, ignored);
}
