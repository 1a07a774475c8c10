// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLabel;
class QWidget;

namespace AccessibleNames
{
/// Names a control of a dialog template as Windows names it for assistive technology:
/// by its own text, or else by the nearest static text before it in the template, which
/// is then its label. Called for each control in the template's order; `label` is the
/// nearest static text so far, and becomes this control if it is one.
void NameInTemplateOrder(QWidget& control, QLabel*& label);
} // namespace AccessibleNames
