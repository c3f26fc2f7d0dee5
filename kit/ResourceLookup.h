#pragma once

#include "kit/ResourceTable.h"

// The program's resources (AfxGetResourceSet), looked up by number, for the
// lower layers that keep them as data; each returns nullptr, or an empty
// text, when the program has no such resource.

const DialogTemplate* FindDialogTemplate(int id);
const IconResource* FindIconResource(int id);
CString StringResourceText(int id);
