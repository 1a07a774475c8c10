// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameArea.h"

#include <DialogTemplate.h>
#include <DialogUnits.h>
#include <Sagomario_rc.h>
#include <resource.h>
#include <winuser.h>

#include <algorithm>

namespace
{
const DialogControl* PictureFrame(const DialogTemplate& dialog)
{
    for (std::size_t i = 0; i < dialog.controlCount; ++i)
        if (dialog.controls[i].id == IDC_PICTURE)
            return &dialog.controls[i];
    return nullptr;
}

// The frame's border lies outside the area the picture is drawn in, as the game's
// display areas take it.
int EdgeOf(unsigned long exStyle)
{
    if (exStyle & WS_EX_CLIENTEDGE)
        return 2;
    return exStyle & WS_EX_STATICEDGE ? 1 : 0;
}
} // namespace

cv::Size GamePictureArea()
{
    const DialogTemplate& dialog = MainDialogTemplate();
    const DialogControl* frame = PictureFrame(dialog);
    if (frame == nullptr)
        return {};
    const QSize outer = DialogUnits(DialogUnits::FontOf(dialog)).Map(frame->cx, frame->cy);
    const int edge = EdgeOf(frame->exStyle);
    return {std::max(outer.width() - 2 * edge, 0), std::max(outer.height() - 2 * edge, 0)};
}
