#pragma once

#include "kit/ResourceTable.h"

// The program's resources (AfxGetResourceSet), looked up by number; each
// returns nullptr when the program has no such resource.

const DialogTemplate* FindDialogTemplate(int id);
const IconResource* FindIconResource(int id);
const StringResource* FindStringResource(int id);
