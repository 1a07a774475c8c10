// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Catalogue.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>
#include <set>

/// The quiz an author edits: the folder that holds Config, as the game takes it, and its
/// catalogue. Every edit goes through the undo stack; the catalogue on disk changes only
/// when it is saved.
class QuizDocument : public QObject
{
    Q_OBJECT

public:
    explicit QuizDocument(QObject* parent = nullptr);

    /// Opens the quiz in the folder, in its Config folder or its catalogue, named in any
    /// letter case as the game finds them; false, with why, when it has no readable
    /// catalogue.
    bool Open(const QString& folder, QString& why);
    /// Makes a new quiz in the folder: a Config with the sample's intro, result pictures,
    /// sounds and instructions, and no question yet. False, with why, when the folder
    /// already holds a quiz or the files cannot be copied.
    bool Create(const QString& folder, const QString& sampleConfig, QString& why);
    /// Writes the catalogue (see SaveCatalogue), then takes out of Config the pictures
    /// this editor put there that no question uses any more; empty on success, otherwise
    /// why.
    QString Save();
    /// Copies the quiz, its Config folder's files and the catalogue as it stands, into
    /// another folder, which holds no quiz yet, and goes on there. Empty on success,
    /// otherwise why.
    QString SaveAs(const QString& folder);
    /// A picture this editor copied into Config, which it may take out again when no
    /// question uses it.
    void NoteImported(const std::string& name);
    /// The pictures this editor put in Config, by name.
    const std::set<std::string>& Imported() const { return m_imported; }

    bool IsOpen() const { return !m_folder.isEmpty(); }
    const QString& Folder() const { return m_folder; }
    QString ConfigFolder() const;
    const std::string& CataloguePath() const { return m_cataloguePath; }
    const Catalogue& Current() const { return m_catalogue; }
    QUndoStack& UndoStack() { return m_undo; }
    /// Unsaved edits, or lines read damaged that the file still holds as they were.
    bool Modified() const { return !m_undo.isClean() || m_repairsUnsaved; }
    /// The catalogue's lines that the game does not read as written, as the quiz was
    /// opened; they hold what the game reads, and the file gets that at the next save.
    const std::vector<LineRepair>& Repairs() const { return m_repairs; }
    bool RepairsUnsaved() const { return m_repairsUnsaved; }

    void SetAnswer(int question, int answer, const QString& text);
    void SetRight(int question, int answer);
    void SetPicture(int question, const std::string& name);
    /// Adds a question with the picture at the end; -1 when the quiz has all ten.
    int AddQuestion(const std::string& picture);
    void RemoveQuestion(int question);
    void MoveQuestion(int from, int to);

    /// Puts a catalogue in place without an undo step (the undo stack's own use).
    void Apply(const Catalogue& catalogue);

signals:
    /// After every change of the catalogue, and after opening.
    void Changed();

private:
    void Push(const QString& label, Catalogue after, int mergeKey = -1);
    void SetPlace(const std::string& base, const std::string& cataloguePath);
    void PutAsideUnused();
    void BringBackUsed();

    QString m_folder;
    std::string m_cataloguePath;
    Catalogue m_catalogue;
    QUndoStack m_undo;
    std::set<std::string> m_imported;
    std::vector<LineRepair> m_repairs;
    bool m_repairsUnsaved = false;
    /// Where pictures taken out of Config wait, while an undo may want them back.
    std::unique_ptr<QTemporaryDir> m_aside;
};

/// The folder that holds the quiz named by a path: the folder itself, or, for a Config
/// folder or a catalogue named in any letter case, the folder above it.
QString QuizBaseOf(const QString& path);
