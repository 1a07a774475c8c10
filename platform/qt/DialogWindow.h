#pragma once

#include "windef.h"

#include <QWidget>

class QMenu;

/// The top-level window of a dialog box and its dialog manager: it turns Qt's events
/// into the dialog's messages, gives Enter, Escape and the close box their meaning,
/// and carries the window menu.
class DialogWindow : public QWidget
{
    Q_OBJECT

public:
    DialogWindow(QWidget* owner, DWORD style);

    DWORD Style() const { return m_style; }
    /// The window menu, or nullptr without WS_SYSMENU.
    QMenu* SystemMenu() const { return m_systemMenu; }
    /// Makes the control take part in the dialog's keyboard handling.
    void AdoptControl(QWidget* control);
    void FocusFirstTabStop();
    /// Shows the window centred over its owner, or on the screen, and activates it.
    void ShowDialog();
    void PopUpSystemMenu(const QPoint& globalPosition);

    /// A disabled dialog window takes no input, as Windows disables a window under a
    /// modal dialog: its controls keep their look.
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }
    bool InputEnabled() const { return m_inputEnabled; }

    /// What the dialog's class does with a message that nobody else handled.
    LRESULT DefDlgProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateSystemMenu();
    bool HandleDialogKey(const QKeyEvent& key);
    void PressEnter();
    void SendCommand(int id);
    void CarryOutSystemCommand(UINT command);
    void SetMaximized(bool maximized);

    DWORD m_style;
    QMenu* m_systemMenu = nullptr;
    QSize m_normalSize;
    bool m_inputEnabled = true;
};
