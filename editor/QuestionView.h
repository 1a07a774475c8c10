// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListView>

/// The list of the questions. Qt's list tells assistive technology that its current item
/// has the focus whenever that item changes, focused or not: a screen reader then leaves
/// the answer field being typed in for the list when another question is shown from the
/// keyboard, and no longer reads what is typed. This list says so only with the focus.
class QuestionView : public QListView
{
public:
    using QListView::QListView;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (hasFocus())
            QListView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
};
