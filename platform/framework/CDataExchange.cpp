#include "CDataExchange.h"

#include "CWnd.h"
#include "winuser.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.GetSafeHwnd() == nullptr)
        control.SubclassWindow(::GetDlgItem(dx->m_pDlgWnd->GetSafeHwnd(), id));
}
