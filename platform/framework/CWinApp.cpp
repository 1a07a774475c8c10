// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CWinApp.h"

#include "CWnd.h"
#include "ResourceScript.h"
#include "winuser.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace
{
// Registers the application object and drives the program through it. The CWinApp constructor
// stores the object here, so a static one is already known when AfxWinMain starts. AfxWinMain
// creates the QApplication first, because the translations, the version and any window need it,
// and then calls InitInstance, followed by Run on success or ExitInstance on failure.
CWinApp* g_app = nullptr;

// Qt's own texts (the OK of a message box, an edit box's context menu) in the
// language of the program's texts.
void InstallItalianTexts(QApplication& application)
{
    // The application owns the translator as its parent; if the load fails, it is left uninstalled
    // and Qt keeps its built-in texts.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        application.installTranslator(translator);
}

void SetVersion(QApplication& application)
{
    const VersionResource* version = ModuleResources::Version();
    if (version == nullptr)
        return;
    const WORD* v = version->productVersion;
    application.setApplicationVersion(QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]));
}
} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // An object that a later one has replaced must not unregister its successor.
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    const int code = QApplication::exec();
    // Called for its effects only: the exit code is the one given to the event loop, whereas
    // AfxWinMain returns ExitInstance's value when InitInstance fails.
    ExitInstance();
    return code;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(WORD(id)));
}

void CWinApp::OnHelp()
{
}

void CWinApp::SetRegistryKey(LPCTSTR key)
{
    // Only the pointer is kept, so the caller's text must outlive its use here.
    m_pszRegistryKey = key;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return nullptr;
}

void AfxEnableControlContainer()
{
}

int AfxWinMain(int argc, char** argv)
{
    // The dialog paints with the processor alone, yet Qt on X11 loads the OpenGL driver
    // all the same: a software one (llvmpipe) holds some 50 MB for nothing, beside
    // pictures that need all the room they can have. A choice of the user's stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    // The program ends when InitInstance returns, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallItalianTexts(application);
    SetVersion(application);
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return 1;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
