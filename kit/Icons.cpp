/*
 * Loads an icon on its first request and answers later ones from a map that lasts as long as the
 * process.
 */
#include "kit/Icons.h"

#include "kit/CIcon.h"
#include "kit/ResourceTable.h"

#include <QFile>

#include <map>
#include <memory>

HICON LoadIcon(UINT id) {
    static std::map<UINT, std::unique_ptr<CIcon>> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end()) {
        const IconResource* resource = FindIconResource(static_cast<int>(id));
        // Failures return before anything is stored, so the next call for that number tries again.
        if (!resource)
            return nullptr;
        QFile file(QString::fromUtf8(resource->path));
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        IconFile icon(file.readAll());
        if (icon.Entries().empty())
            return nullptr;
        found = loaded.emplace(id, std::make_unique<CIcon>(std::move(icon))).first;
    }
    // The map owns the icon through a pointer, so the handle stays valid as entries are added.
    return found->second.get();
}
