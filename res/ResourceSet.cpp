/*
 * Gathers the dialogs, menu text, icon, version block and manifest into the one ResourceSet that
 * AfxGetResourceSet builds on its first call and then shares.
 */
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/VersionInfo.h"

namespace {

const DialogTemplate kDialogs[] = {kAboutDialogTemplate, kMainDialogTemplate};

// The & makes A the entry's access key in the menu.
const StringResource kStrings[] = {
    {kAboutMenuString, kLanguageChinesePrc, u"关于 Quandrel(&A)..."},
};

// The script writer throws unless this holds exactly one icon.
const IconResource kIcons[] = {
    {kApplicationIcon, kLanguageChinesePrc, "quandrel"},
};

// The manifest is the one resource in English (United States), 1033.
const ManifestResource kManifest = {1, 0x0409, true, ExecutionLevel::AsInvoker, false, true};

} // namespace

const ResourceSet& AfxGetResourceSet() {
    static const ResourceSet resources{
        .dialogs = kDialogs,
        .strings = kStrings,
        .icons = kIcons,
        .version = &kVersionResource,
        .manifest = &kManifest,
        .desktopEntryId = kDesktopEntryId,
    };
    return resources;
}
