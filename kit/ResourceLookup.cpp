#include "kit/ResourceLookup.h"

#include <algorithm>

namespace {

template <typename Resource> const Resource* FindById(std::span<const Resource> all, int id) {
    const auto found =
        std::find_if(all.begin(), all.end(), [id](const Resource& r) { return r.id == id; });
    return found == all.end() ? nullptr : &*found;
}

} // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    return FindById(AfxGetResourceSet().dialogs, id);
}

const IconResource* FindIconResource(int id) { return FindById(AfxGetResourceSet().icons, id); }

CString StringResourceText(int id) {
    const StringResource* found = FindById(AfxGetResourceSet().strings, id);
    return found && found->text ? CString(found->text) : CString();
}
