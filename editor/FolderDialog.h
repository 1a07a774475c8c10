// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFileDialog>

/// Asks for a quiz's folder, by name: one that is there, chosen or typed, or a new one
/// typed, which the quiz's saving makes. It lists folders only and speaks of folders.
class FolderDialog : public QFileDialog
{
    Q_OBJECT

public:
    FolderDialog(QWidget* parent, const QString& title, const QString& accept);

    /// The folder chosen, once accepted.
    QString Chosen() const { return m_chosen; }

    /// Shows the dialog in `start` with `name` proposed; empty when cancelled.
    static QString Ask(QWidget* parent, const QString& title, const QString& accept, const QString& start,
                       const QString& name = {});

protected:
    void accept() override;

private:
    QString m_chosen;
};

/// Where *Salva come* proposes to put a copy of the quiz in `quiz`: beside it when the
/// folder above can be written, otherwise in the author's documents, or home.
QString SaveAsPlace(const QString& quiz);
