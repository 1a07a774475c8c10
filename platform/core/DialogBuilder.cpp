// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogBuilder.h"

#include "AccessibleNames.h"
#include "AnsiText.h"
#include "DialogLayout.h"
#include "ControlFactory.h"
#include "Controls.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "DialogWindow.h"
#include "winuser.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <utility>
#include <vector>

namespace
{
// Turns a dialog template into a window with its controls. The order in Build matters: the font
// comes first, the dialog units are measured from it, and the window's size and the controls'
// places are then mapped with those units. The other functions cast the handle straight to
// DialogWindow, so they may only be given a dialog's handle, such as Build returns.
void SizeWindow(DialogWindow& window, const DialogTemplate& dialog, const DialogUnits& units)
{
    const QSize client = units.Map(dialog.cx, dialog.cy);
    if (dialog.style & WS_THICKFRAME)
        window.resize(client);
    else
        window.setFixedSize(client);
}

// An automatic radio button clears the others of its group, which runs from one
// WS_GROUP control to the next.
void JoinGroup(QWidget* control, DWORD style, QButtonGroup*& group, DialogWindow& window)
{
    // WS_GROUP ends the running group on any kind of control, and the next group is made only when
    // a radio button needs it. With radio A (WS_GROUP), radio B, a push button (WS_GROUP) and
    // radio C, A and B share one group and C gets another.
    if (style & WS_GROUP)
        group = nullptr;
    auto* radio = qobject_cast<QRadioButton*>(control);
    if (radio == nullptr)
        return;
    if (group == nullptr)
        group = new QButtonGroup(&window);
    group->addButton(radio);
}

bool Inside(const DialogControl& inner, const DialogControl& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// A group box frames the controls whose template rectangles lie inside its own, though
// they stay the dialog's children (the layout places them); within nested group boxes,
// the innermost.
void FrameInGroupBoxes(DialogWindow& window,
                       const std::vector<std::pair<QWidget*, const DialogControl*>>& made)
{
    for (const auto& [control, place] : made) {
        const DialogControl* frame = nullptr;
        QWidget* groupBox = nullptr;
        for (const auto& [group, groupPlace] : made)
            if (group != control && qobject_cast<QGroupBox*>(group) != nullptr &&
                Inside(*place, *groupPlace) && (frame == nullptr || Inside(*groupPlace, *frame))) {
                frame = groupPlace;
                groupBox = group;
            }
        if (groupBox != nullptr)
            window.Frame(groupBox, control);
    }
}

void CreateControls(DialogWindow& window, const DialogTemplate& dialog, DialogLayout& layout)
{
    std::vector<std::pair<QWidget*, const DialogControl*>> made;
    const DialogUnits& units = layout.NormalUnits();
    QButtonGroup* group = nullptr;
    QLabel* label = nullptr;
    for (std::size_t i = 0; i < dialog.controlCount; ++i) {
        const DialogControl& control = dialog.controls[i];
        QWidget* widget = ControlFactory::Create(control, window, units);
        if (widget == nullptr)
            continue;
        JoinGroup(widget, control.style, group, window);
        AccessibleNames::NameInTemplateOrder(*widget, label);
        window.AdoptControl(widget);
        made.emplace_back(widget, &control);
        layout.Add(widget, control);
        // Stacked as Windows stacks them: the first control of the template on top.
        // Qt lists children in their stacking order; assistive technology still meets
        // them in the template's order (DialogAccessible).
        widget->lower();
    }
    FrameInGroupBoxes(window, made);
}
} // namespace

namespace DialogBuilder
{
HWND Build(const DialogTemplate& dialog, HWND owner)
{
    DialogWindow* window = MakeDialogWindow(owner, dialog.style);
    auto* layout = new DialogLayout(*window, dialog, DialogUnits::FontOf(dialog));
    window->setFont(layout->NormalFont());
    window->setWindowTitle(AnsiText::ToQt(dialog.caption != nullptr ? dialog.caption : ""));
    SizeWindow(*window, dialog, layout->NormalUnits());
    CreateControls(*window, dialog, *layout);
    return window;
}

void FocusFirstTabStop(HWND dialog)
{
    static_cast<DialogWindow*>(dialog)->FocusFirstTabStop();
}

void Show(HWND dialog)
{
    static_cast<DialogWindow*>(dialog)->ShowDialog();
}
} // namespace DialogBuilder
