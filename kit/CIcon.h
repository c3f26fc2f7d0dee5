#pragma once

#include <QIcon>

// What an icon handle points to: the icon with all its images. Loaded once
// per resource number and never destroyed, so handles can be shared freely.
class CIcon {
public:
    explicit CIcon(QIcon icon) : m_icon(std::move(icon)) {}
    const QIcon& GetIcon() const { return m_icon; }

private:
    QIcon m_icon;
};
