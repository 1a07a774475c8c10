// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;

/// The top-level window of a dialog box: it tells of Enter, Escape, the close box, the
/// window menu's choices and its paints by signals, so that the dialog manager can turn
/// them into the dialog's messages; it carries the window menu and can refuse input.
class DialogWindow : public QWidget
{
    Q_OBJECT

public:
    /// resizable: whether the user may change its size (else it is fixed once sized).
    DialogWindow(QWidget* owner, Qt::WindowFlags flags, bool resizable);

    /// The window menu, or nullptr for a window without one.
    QMenu* SystemMenu() const { return m_systemMenu; }
    /// Gives the window its menu; choosing an item tells MenuChoice with the item's data.
    void SetSystemMenu(QMenu* menu);
    /// Makes the control take part in the dialog's keyboard handling.
    void AdoptControl(QWidget* control);
    /// The adopted controls that are still there, in the order they were adopted: the
    /// template's order.
    QList<QWidget*> Controls() const;
    /// The control lies inside the group box, as assistive technology is to see it.
    void Frame(QWidget* groupBox, QWidget* control);
    /// The group box the control lies inside, or nullptr.
    QWidget* FrameOf(const QWidget* control) const;
    /// The controls inside the group box, in the template's order.
    QList<QWidget*> Framed(const QWidget* groupBox) const;
    void FocusFirstTabStop();
    /// Shows the window centred over its owner, or on the screen, and activates it.
    void ShowDialog();
    void PopUpSystemMenu(const QPoint& globalPosition);
    /// A dialog has a fixed size; maximised, or at full screen, it may take the whole
    /// screen (its controls are laid out again by its layout, if it has one). Leaving
    /// full screen goes back to the state before it.
    void SetMaximized(bool maximized);
    void SetFullScreen(bool fullScreen);
    bool Resizable() const { return m_resizable; }

    /// A disabled dialog window takes no input, as Windows disables a window under a
    /// modal dialog: its controls keep their look.
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }
    bool InputEnabled() const { return m_inputEnabled; }

signals:
    /// Enter found neither a focused nor a default push button to click.
    void EnterPressed();
    void EscapePressed();
    void CloseBoxClicked();
    void MenuChoice(unsigned data);
    void PaintNeeded();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool HandleDialogKey(const QKeyEvent& key);
    void PressEnter();
    void PopUpSystemMenuFromKeyboard();

    bool m_resizable;
    QMenu* m_systemMenu = nullptr;
    void KeepNormalSize();

    QSize m_normalSize;
    QPoint m_normalPosition;
    bool m_maximizedBeforeFullScreen = false;
    bool m_inputEnabled = true;
    QList<QPointer<QWidget>> m_controls;
    QHash<const QWidget*, QPointer<QWidget>> m_frames;
};
