// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

#include <type_traits>

class CCmdTarget;

/// Calls one handler of a message map with the message's parameters.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

/// One entry: the message, for WM_COMMAND and WM_NOTIFY also the notification code and
/// the control identifier, and the handler.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

/// An object that takes messages through a static table of handlers, one per class,
/// searched from the most derived class to its bases.
class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    /// Runs the handler that the message maps name for the message; false when none does.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                        \
protected:                                                                           \
    static const AFX_MSGMAP* GetThisMessageMap();                                    \
    const AFX_MSGMAP* GetMessageMap() const override;

// The entries are written inside the class's own function, so that their handlers may
// be protected members of the class.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                  \
    {                                                                                \
        using ThisClass = theClass;                                                  \
        using TheBaseClass = baseClass;                                              \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>, "not a base class"); \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                            \
        {0, 0, 0, nullptr}};                                                         \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &messageMap;                                                          \
    }

#define AFX_THIS(target) static_cast<ThisClass*>(target)

#define ON_COMMAND(id, memberFxn)                                                    \
    {WM_COMMAND, 0, UINT(id), [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {    \
         (AFX_THIS(target)->*(memberFxn))();                                         \
         return 0;                                                                   \
     }},

#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)

#define ON_NOTIFY(code, id, memberFxn)                                               \
    {WM_NOTIFY, UINT(code), UINT(id), [](CCmdTarget* target, WPARAM, LPARAM lParam) -> LRESULT { \
         LRESULT result = 0;                                                         \
         (AFX_THIS(target)->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result); \
         return result;                                                              \
     }},

#define ON_MESSAGE(message, memberFxn)                                               \
    {UINT(message), 0, 0, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         return (AFX_THIS(target)->*(memberFxn))(wParam, lParam);                    \
     }},

#define ON_WM_PAINT()                                                                \
    {WM_PAINT, 0, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {            \
         AFX_THIS(target)->OnPaint();                                                \
         return 0;                                                                   \
     }},

#define ON_WM_SYSCOMMAND()                                                           \
    {WM_SYSCOMMAND, 0, 0, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         AFX_THIS(target)->OnSysCommand(UINT(wParam), lParam);                       \
         return 0;                                                                   \
     }},

#define ON_WM_SIZE()                                                                 \
    {WM_SIZE, 0, 0, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
         AFX_THIS(target)->OnSize(UINT(wParam), int(LOWORD(lParam)), int(HIWORD(lParam))); \
         return 0;                                                                   \
     }},

#define ON_WM_QUERYDRAGICON()                                                        \
    {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget* target, WPARAM, LPARAM) -> LRESULT {     \
         return reinterpret_cast<LRESULT>(AFX_THIS(target)->OnQueryDragIcon());      \
     }},

/// Marks message handlers, as the framework's wizards write them.
#define afx_msg
