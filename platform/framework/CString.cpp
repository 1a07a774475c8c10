#include "CString.h"

#include "ResourceScript.h"

BOOL CString::LoadString(UINT id)
{
    const char* text = ModuleResources::FindString(id);
    m_text = text != nullptr ? text : "";
    return text != nullptr;
}
