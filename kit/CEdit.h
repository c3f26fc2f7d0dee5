#pragma once

#include "kit/CWnd.h"

// The wrapper of an edit box.
class CEdit : public CWnd {};
