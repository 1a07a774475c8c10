// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QObject;
class QWidget;

// A group box holds, for assistive technology, the controls that lie inside it, though
// they stay the dialog's own widgets: the layout places them, and the Tab key goes
// through them, as the dialog's.
namespace FramedAccessible
{
/// The group box's interface: its title names it; its children are the controls inside it.
QAccessibleInterface* GroupBox(QWidget* groupBox);
/// Qt's own interface of a dialog's control, but with its parent the group box that
/// frames it, if one does; a group box's as above; nullptr for any other object.
QAccessibleInterface* Control(QObject* object);
} // namespace FramedAccessible
