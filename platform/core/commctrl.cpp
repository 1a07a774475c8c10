#include "commctrl.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls)
{
    return controls != nullptr && controls->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
