#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>

// The popup menu that shows, if any: the system menu or a box's edit menu.
inline QMenu* VisibleMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

// The texts of a menu's entries, in order; "-" stands for a separator.
inline QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The entry whose text begins with `start`, such as the edit menu's "粘贴"
// (its text goes on with the access key and the shortcut).
inline QAction* MenuEntry(QMenu* menu, const QString& start) {
    for (QAction* action : menu->actions())
        if (action->text().startsWith(start))
            return action;
    return nullptr;
}
