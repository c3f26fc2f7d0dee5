#include "res/Resources.h"

namespace {

const DialogTemplate kDialogs[] = {kAboutDialogTemplate, kMainDialogTemplate};

const StringResource kStrings[] = {
    {101, kLanguageChinesePrc, u"关于 Quandrel(&A)..."},
};

const IconResource kIcons[] = {
    {128, kLanguageChinesePrc, ":/res/icon/quandrel.svg"},
};

} // namespace

const ResourceSet& AfxGetResourceSet() {
    static const ResourceSet resources{kDialogs, kStrings, kIcons};
    return resources;
}
