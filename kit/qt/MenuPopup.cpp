/*
 * Builds a throwaway QMenu from the menu's items and shows it without waiting, so a choice reaches
 * `choose` later, from the event loop.
 */
#include "kit/qt/MenuPopup.h"

#include "kit/WindowMenu.h"
#include "kit/qt/PopupDoubleClickFilter.h"
#include "kit/qt/QtText.h"

#include <QMenu>
#include <QWidget>

void PopUpSystemMenu(const WindowMenu& menu, QWidget* window, const QPoint& globalPosition,
                     const std::function<void(UINT)>& choose) {
    auto* popup = new QMenu(window);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("systemMenu"));
    PopupDoubleClickFilter::Install(popup);
    for (int position = 0; position < menu.Count(); ++position) {
        const WindowMenu::Item& item = *menu.At(position);
        // A separator's text and id are not read, and it gets no action to trigger.
        if (item.flags & MF_SEPARATOR) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(ToQString(item.text));
        const UINT command = static_cast<UINT>(item.id);
        action->setEnabled(!(item.flags & MF_GRAYED));
        // Captured by value: this runs after the function has returned, when the caller's `choose`
        // may be gone.
        QObject::connect(action, &QAction::triggered, window,
                         [choose, command] { choose(command); });
    }
    popup->popup(globalPosition);
}
