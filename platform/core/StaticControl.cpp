// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text and icon statics: labels that let the mouse through and never take the focus.

#include "ControlText.h"
#include "Controls.h"
#include "DialogTemplate.h"
#include "winuser.h"

#include <QIcon>
#include <QLabel>

namespace
{
// Without SS_NOPREFIX an ampersand marks the next letter and "&&" stands for itself.
QString ShownText(const QString& text, DWORD style)
{
    if (style & SS_NOPREFIX)
        return text;
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* label = static_cast<QLabel*>(window);
    LRESULT result = 0;
    if (ControlText::Answer(
            message, wParam, lParam, [label] { return label->text(); },
            [label](const QString& text) { label->setText(text); }, &result))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

QLabel* CreateLabel(const DialogControl& control, QWidget* dialog)
{
    if ((control.style & SS_TYPEMASK) != SS_ICON) {
        auto* label = new QLabel(ShownText(ControlText::Of(control), control.style), dialog);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    auto* label = new QLabel(dialog);
    const HICON icon = LoadIcon(nullptr, control.text);
    const QSize size(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    if (icon != nullptr)
        label->setPixmap(icon->pixmap(size));
    // An icon static takes the size of its icon, whatever the template says.
    label->setFixedSize(size);
    return label;
}
} // namespace

ControlWindow MakeStaticClass(const DialogControl& control, QWidget* dialog)
{
    switch (control.style & SS_TYPEMASK) {
    case SS_BLACKFRAME:
        return MakeDisplayArea(control, dialog);
    case SS_ICON:
    case SS_LEFT:
        return MakeStatic(control, dialog);
    default:
        return {};
    }
}

ControlWindow MakeStatic(const DialogControl& control, QWidget* dialog)
{
    QLabel* label = CreateLabel(control, dialog);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return {label, StaticProc};
}
