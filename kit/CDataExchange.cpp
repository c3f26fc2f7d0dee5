/*
 * Forwards the binding to the dialog, which attaches the wrapper.
 */
#include "kit/CDataExchange.h"

#include "kit/CWnd.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    exchange->m_pDlgWnd->BindControl(id, control);
}
