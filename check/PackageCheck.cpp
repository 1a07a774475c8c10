// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PackageCheck.h"

#include <PrivateFolder.h>
#include <QuizPackage.h>

// Unpacks the package into a temporary folder, runs the folder check there and maps each finding's
// file back to its archive name; with no folder, or a refused package, it returns early with that
// one error.
FolderCheck CheckPackage(const std::string& package)
{
    PrivateFolder::RemoveLeftovers();
    const PrivateFolder folder;
    FolderCheck refused;
    if (folder.Path().empty()) {
        refused.findings.Error(FindingKind::Package, std::nullopt, package, 0,
                               "il quiz non si apre: manca una cartella temporanea in cui estrarlo");
        return refused;
    }
    const QuizPackage::Unpacked unpacked = QuizPackage::Unpack(package, folder.Path());
    if (!unpacked.refusal.empty()) {
        refused.findings.Error(FindingKind::Package, std::nullopt, package, 0,
                               "il quiz non si apre: " + unpacked.refusal);
        return refused;
    }
    FolderCheck check = CheckFolder(folder.Path());
    // The loop copies each finding, so renaming its file leaves the check's own list untouched
    // until the assignment below replaces it whole.
    Findings named;
    for (Finding finding : check.findings.All()) {
        finding.file = unpacked.ArchiveName(finding.file);
        named.Add(finding);
    }
    check.findings = named;
    return check;
}
