#include "kit/CMenu.h"

#include "kit/CWnd.h"
#include "kit/PopupDoubleClickFilter.h"
#include "kit/QtText.h"

#include <QMenu>
#include <QWidget>

CMenu CMenu::SystemMenuFor(DWORD style) {
    CMenu menu;
    menu.m_style = style;
    menu.Revert();
    return menu;
}

void CMenu::Revert() {
    const bool resizable = m_style & WS_THICKFRAME;
    const bool minimizable = m_style & WS_MINIMIZEBOX;
    const bool maximizable = m_style & WS_MAXIMIZEBOX;
    m_items.clear();
    if (resizable || minimizable || maximizable)
        m_items.push_back({MF_STRING, SC_RESTORE, CString(u"还原(&R)")});
    m_items.push_back({MF_STRING, SC_MOVE, CString(u"移动(&M)")});
    if (resizable)
        m_items.push_back({MF_STRING, SC_SIZE, CString(u"大小(&S)")});
    if (minimizable || maximizable) {
        m_items.push_back({MF_STRING, SC_MINIMIZE, CString(u"最小化(&N)")});
        m_items.push_back(
            {maximizable ? MF_STRING : MF_GRAYED, SC_MAXIMIZE, CString(u"最大化(&X)")});
    }
    m_items.push_back({MF_SEPARATOR, 0, CString()});
    m_items.push_back({MF_STRING, SC_CLOSE, CString(u"关闭(&C)\tAlt+F4")});
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const CString& text) {
    m_items.push_back({flags, flags & MF_SEPARATOR ? 0 : id, text});
    return TRUE;
}

void CMenu::TrackSystemMenu(CWnd* window, int x, int y) const {
    QWidget* widget = window->GetSafeWidget();
    auto* popup = new QMenu(widget);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("systemMenu"));
    PopupDoubleClickFilter::Install(popup);
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(ToQString(item.text));
        const UINT command = static_cast<UINT>(item.id);
        // Restore only means something for a minimised window, Size only for
        // one whose size can change.
        const bool greyed = (item.flags & MF_GRAYED) ||
                            (command == SC_RESTORE && !window->IsIconic()) ||
                            (command == SC_SIZE && widget->minimumSize() == widget->maximumSize());
        action->setEnabled(!greyed);
        QObject::connect(action, &QAction::triggered, widget, [window, command] {
            window->CallWindowProcReporting(WM_SYSCOMMAND, command, 0);
        });
    }
    popup->popup(QPoint(x, y));
}
